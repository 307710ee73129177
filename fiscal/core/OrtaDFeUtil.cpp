/*
 * Builds, checks and takes apart the 44-character access key of fiscal documents, and offers the
 * smaller checks and XML text helpers around it. GerarChaveAcesso lays the fields at fixed
 * positions, and the extraction functions read them back from those same positions after
 * RemoverLiteralChave has dropped a text prefix. ValidarChave combines the check digit, state,
 * month and taxpayer checks. The signature helpers work on plain text: one finds the Id to be
 * signed and another writes the empty signature block that refers to it. The dfeAuxiliar functions
 * mostly wrap the first group for keys that may contain separators. The code keeps no state
 * between calls apart from constant tables.
 */
#include "OrtaDFeUtil.h"

#include "OrtaException.h"
#include "OrtaUtil.h"
#include "OrtaValidador.h"
#include "xml/OrtaXmlBase.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <openssl/rand.h>

#include <array>
#include <cstdlib>

namespace ortaga::fiscal {

namespace OrtaDFeUtil {

namespace {

// The final cut keeps a value from exceeding its field; one extra digit would shift every later
// field of the key.
QString fixed(qint64 value, int width) {
    return OrtaUtil::PadLeft(QString::number(value), width).left(width);
}

// Modulo 11 over any characters (each worth its code minus 48), weights 2..9 from the right.
int modulo11(const QString& text) {
    // For "12" the sum is 2*2 + 1*3 = 7, so the digit is 11 - 7 = 4. Letters count too: 'A' is
    // worth 65 - 48 = 17.
    int sum = 0, weight = 2;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        sum += (text[i].unicode() - 48) * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int r = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit one digit, so both become 0.
    return r <= 1 ? 0 : 11 - r;
}

// Empty, non-numeric or overflowing text gives the default. The extraction functions use 0 for it,
// so their callers cannot tell a malformed field from a real zero.
int toIntDef(const QString& s, int def = 0) {
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v : def;
}

} // namespace

// Field widths are state 2, year and month 4, taxpayer 14, model 2, series 3, number 9, emission
// type 1 and code 8, which makes 43, plus the check digit. Changing a width or the order breaks
// each function below that reads by position.
QString GerarChaveAcesso(int AUF, const QDateTime& ADataEmissao, const QString& ACNPJ, int ASerie,
                         int ANumero, int AtpEmi, int ACodigo, int AModelo, int ASiteAutorizador) {
    // Both -1 and 0 ask for a random code, -2 or less forces a code of zeros, and a positive code
    // is used as given, without passing through ValidarCodigoDFe.
    int codigo = ACodigo == -1 ? 0 : ACodigo;
    if (codigo == 0)
        codigo = GerarCodigoDFe(ANumero, 8);
    else if (codigo <= -2)
        codigo = 0;
    // Letters are kept, since modulo11 can weigh them. An 11-digit CPF is padded on the left to
    // 14, which is why ExtrairCNPJCPFChaveAcesso later finds it three places into the field.
    const QString cnpj = OrtaUtil::PadLeft(OrtaUtil::OnlyAlphaNum(ACNPJ), 14).left(14);
    // An authorizer site takes the first of the eight code places and leaves seven for the code,
    // so the key keeps its length.
    QString codePart = ASiteAutorizador == -1 ? fixed(codigo, 8)
                                              : fixed(ASiteAutorizador, 1) +
                                                    OrtaUtil::PadLeft(QString::number(codigo), 7).left(7);
    const QString chave = fixed(AUF, 2) + ADataEmissao.toString(QStringLiteral("yyMM")) + cnpj +
                          fixed(AModelo, 2) + fixed(ASerie, 3) + fixed(ANumero, 9) + fixed(AtpEmi, 1) +
                          codePart;
    return chave + QString::number(modulo11(chave));
}

// Draws a code that ValidarCodigoDFe accepts for document number AnDF. Widths outside 1 to 9 fall
// back to 8; nine digits still fit in an int.
int GerarCodigoDFe(int AnDF, int ADigitos) {
    if (ADigitos < 1 || ADigitos > 9)
        ADigitos = 8;
    // Becomes as many nines as there are digits. As the modulus it makes 99999998 the highest
    // eight-digit code.
    std::uint32_t range = 0;
    for (int i = 0; i < ADigitos; ++i)
        range = range * 10 + 9;
    // For eight digits the limit is 42 * 99999999 = 4199999958. Draws from there up are thrown
    // away, so each code comes from exactly 42 raw values.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % range; // rejection keeps the draw uniform
    for (;;) {
        std::uint32_t r = 0;
        // RAND_bytes returns 1 only on success; after any other result r must not be used as a
        // random value.
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&r), sizeof r) != 1)
            throw EOrtaDFeException(QStringLiteral("Falha ao gerar o código numérico aleatório"));
        if (r >= limit)
            continue;
        const int code = int(r % range);
        if (ValidarCodigoDFe(code, AnDF, ADigitos))
            return code;
    }
}

// Refuses a code equal to the document number and, for widths 8 and 7, repeated or sequential
// digits. Other widths have no list, so only the first test applies to them.
bool ValidarCodigoDFe(int AcDF, int AnDF, int ADigitos) {
    if (AcDF == AnDF)
        return false;
    // Numbers carry no leading zeros, so the last entry, 1234567, stands for 01234567 in the key.
    // The seven-digit list ends with 123456 for the same reason.
    static const std::array<int, 20> forbidden8 = {
        0,        11111111, 22222222, 33333333, 44444444, 55555555, 66666666, 77777777, 88888888, 99999999,
        12345678, 23456789, 34567890, 45678901, 56789012, 67890123, 78901234, 89012345, 90123456, 1234567};
    static const std::array<int, 20> forbidden7 = {
        0,       1111111, 2222222, 3333333, 4444444, 5555555, 6666666, 7777777, 8888888, 9999999,
        1234567, 2345678, 3456789, 4567890, 5678901, 6789012, 7890123, 8901234, 9012345, 123456};
    const std::array<int, 20>* list = ADigitos == 8 ? &forbidden8 : ADigitos == 7 ? &forbidden7 : nullptr;
    if (list)
        for (int f : *list)
            if (AcDF == f)
                return false;
    return true;
}

// Returns the text from the first two adjacent digits on, so "NFe3519" gives "3519", and a lone
// digit inside a prefix, as in "CF3e3519", is passed over. Text after the key is not removed.
// Without such a pair the result is empty.
QString RemoverLiteralChave(const QString& AChave) {
    // isDigit() also accepts digits of other scripts, so the code limit of 128 confines the match
    // to 0 to 9.
    for (qsizetype i = 0; i + 1 < AChave.size(); ++i)
        if (AChave[i].isDigit() && AChave[i + 1].isDigit() && AChave[i].unicode() < 128 &&
            AChave[i + 1].unicode() < 128)
            return AChave.mid(i);
    return QString();
}

// Computes the digit over the first 43 characters, but returns true only if there are exactly 43.
// A longer all-digit key therefore yields a usable Digito along with false.
bool GerarDigito(int& Digito, const QString& chave) {
    // The same cycle as in modulo11, 2 to 9 from the right, written out from the left for 43
    // places.
    static const char weights[] = "4329876543298765432987654329876543298765432";
    Digito = 0;
    const QString k = RemoverLiteralChave(chave);
    if (k.size() < 43)
        return false;
    int sum = 0;
    for (int i = 0; i < 43; ++i) {
        const QChar c = k[i];
        // Leaves Digito at 0, so callers need the return value to tell this from a computed zero.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        sum += (c.unicode() - '0') * (weights[i] - '0');
    }
    const int r = sum % 11;
    Digito = r <= 1 ? 0 : 11 - r;
    return k.size() == 43;
}

bool ValidarChave(const QString& chave) {
    const QString k = RemoverLiteralChave(chave);
    if (k.size() != 44)
        return false;
    // GerarDigito demands exactly 43 characters, so the check digit is cut off before the call and
    // compared with the result.
    int dv = 0;
    if (!GerarDigito(dv, k.left(43)) || QString::number(dv) != k.right(1))
        return false;
    // The default of -1 is not in the list of state codes, so an unreadable prefix fails.
    if (!ValidarCodigoUF(toIntDef(k.left(2), -1)) || !ValidarAAMM(k.mid(2, 4)))
        return false;
    const QString doc = ExtrairCNPJCPFChaveAcesso(k);
    // The length shows which document the extraction chose: 11 for a CPF, 14 for a CNPJ.
    return doc.size() == 11 ? ValidarCPF(doc) : ValidarCNPJ(doc);
}

// Groups of four, so a full key becomes 11 groups; trimming removes the space after the last one.
// Input without a digit pair gives an empty string.
QString FormatarChaveAcesso(const QString& AValue) {
    const QString k = RemoverLiteralChave(AValue);
    QString r;
    for (qsizetype i = 0; i < k.size(); i += 4)
        r += k.mid(i, 4) + QLatin1Char(' ');
    return r.trimmed();
}

int ExtrairUFChaveAcesso(const QString& AChave) {
    return toIntDef(RemoverLiteralChave(AChave).left(2));
}

QString ExtrairModeloChaveAcesso(const QString& AChave) {
    return RemoverLiteralChave(AChave).mid(20, 2);
}

// Model 59 has a nine-digit field where the other models have a three-digit series.
int ExtrairSerieChaveAcesso(const QString& AChave) {
    const QString k = RemoverLiteralChave(AChave);
    return toIntDef(k.mid(20, 2) == QLatin1String("59") ? k.mid(22, 9) : k.mid(22, 3));
}

int ExtrairCodigoChaveAcesso(const QString& AChave) {
    const QString k = RemoverLiteralChave(AChave);
    bool ok = false;
    const int modelo = k.mid(20, 2).toInt(&ok);
    // The position of the code depends on the model, so an unreadable model raises an error here,
    // whereas the neighbouring functions fall back to 0.
    if (!ok)
        throw EOrtaException(QStringLiteral("'%1' não é um valor inteiro válido").arg(k.mid(20, 2)));
    // The longer field of model 59 pushes the rest along: its code takes six places from 37 to 42,
    // just before the check digit.
    if (modelo == 59)
        return toIntDef(k.mid(37, 6));
    // In these models place 35 holds the authorizer site that GerarChaveAcesso can insert, so the
    // code is the seven digits after it.
    if (modelo == 62 || modelo == 66 || modelo == 99)
        return toIntDef(k.mid(36, 7));
    return toIntDef(k.mid(35, 8));
}

int ExtrairTipoEmissaoChaveAcesso(const QString& AChave) {
    const QString k = RemoverLiteralChave(AChave);
    // Model 59 has no emission type at this place, so 0 is returned.
    return k.mid(20, 2) == QLatin1String("59") ? 0 : toIntDef(k.mid(34, 1));
}

int ExtrairDigitoChaveAcesso(const QString& AChave) {
    return toIntDef(RemoverLiteralChave(AChave).right(1));
}

// Chooses between CNPJ and CPF by the model, series and emission type, because the 14-place field
// alone does not show which one was padded into it.
QString ExtrairCNPJCPFChaveAcesso(const QString& AChave) {
    const QString k = RemoverLiteralChave(AChave);
    const QString modelo = k.mid(20, 2);
    const int tpEmis = toIntDef(k.mid(34, 1));
    const int serie = toIntDef(k.mid(22, 3));
    bool cpf = false;
    // With emission type 3 the fifth digit of the document number decides, 2 meaning CPF. For
    // other types it is the series: 910 to 969, both ends included.
    if (modelo == QLatin1String("55") || modelo == QLatin1String("65"))
        cpf = tpEmis == 3 ? toIntDef(k.mid(29, 1)) == 2 : (serie >= 910 && serie <= 969);
    else if (modelo == QLatin1String("57"))
        cpf = tpEmis == 3;
    else if (modelo == QLatin1String("58"))
        cpf = serie >= 920 && serie <= 969;
    // The field starts at place 6. A CPF fills its last 11 places, hence 6 + 3 = 9.
    return cpf ? k.mid(9, 11) : k.mid(6, 14);
}

// Pads to nine digits and splits by three: "1234" becomes "000.001.234".
QString FormatarNumeroDocumentoFiscal(const QString& AValue) {
    const QString n = OrtaUtil::PadLeft(AValue.trimmed(), 9).left(9);
    return n.left(3) + QLatin1Char('.') + n.mid(3, 3) + QLatin1Char('.') + n.mid(6, 3);
}

// The order matters: first the CSRT, then the key. Base64 is applied to the 20 raw SHA-1 bytes,
// not to their hexadecimal text, so the result has 28 characters.
QString CalcularHashCSRT(const QString& ACSRT, const QString& AChave) {
    return QString::fromLatin1(
        QCryptographicHash::hash((ACSRT + AChave).toLatin1(), QCryptographicHash::Sha1).toBase64());
}

// Writes a signature skeleton whose digest, signature value and certificate are left empty for the
// signing step to fill. IdSignature and IdSignatureValue are inserted as they are inside the tags,
// so each must bring its own leading space and attribute text.
QString SignatureElement(const QString& URI, bool AddX509Data, const QString& IdSignature, TSSLDgst Digest,
                         const QString& IdSignatureValue, TSSLC14NMode C14NMode) {
    using namespace OrtaXmlBase;
    // SHA-1 applies to every Digest value other than SHA-256 and SHA-512. Signature method and
    // digest method change together.
    const char* method = kAlgRsaSha1;
    const char* digest = kAlgSha1;
    if (Digest == TSSLDgst::dgstSHA256) {
        method = kAlgRsaSha256;
        digest = kAlgSha256;
    } else if (Digest == TSSLDgst::dgstSHA512) {
        method = kAlgRsaSha512;
        digest = kAlgSha512;
    }
    // One canonicalization is used both for SignedInfo and as the second transform of the
    // reference.
    const QLatin1String c14n(C14NMode == TSSLC14NMode::cmC14N_EXCLUSIVE ? kAlgExcC14N : kAlgC14N);
    QString r = QStringLiteral("<Signature xmlns=\"%1\"%2>").arg(QLatin1String(kNsXmlDSig), IdSignature);
    r += QStringLiteral("<SignedInfo><CanonicalizationMethod Algorithm=\"%1\" />").arg(c14n);
    r += QStringLiteral("<SignatureMethod Algorithm=\"%1\" />").arg(QLatin1String(method));
    // The '#' is added here, so callers pass the bare Id. An empty URI stays empty, which in XML
    // signatures refers to the whole document.
    r += QStringLiteral("<Reference URI=\"%1\"><Transforms>")
             .arg(URI.isEmpty() ? QString() : QLatin1Char('#') + URI);
    // The enveloped transform takes the Signature element out of the signed data; without it the
    // digest would cover the signature itself and could not match once that is filled in.
    r += QStringLiteral("<Transform Algorithm=\"%1\" />").arg(QLatin1String(kAlgEnveloped));
    r += QStringLiteral("<Transform Algorithm=\"%1\" /></Transforms>").arg(c14n);
    r += QStringLiteral(
             "<DigestMethod Algorithm=\"%1\" /><DigestValue></DigestValue></Reference></SignedInfo>")
             .arg(QLatin1String(digest));
    r += QStringLiteral("<SignatureValue%1></SignatureValue><KeyInfo>").arg(IdSignatureValue);
    if (AddX509Data)
        r += QStringLiteral("<X509Data><X509Certificate></X509Certificate></X509Data>");
    r += QStringLiteral("</KeyInfo></Signature>");
    return r;
}

// Finds the attribute's value at or after the opening of docElement: in <infNFe versao="4.00"
// Id="NFe35"> it is NFe35. A missing element or attribute gives an empty string, while an
// attribute without its double quotes raises an error.
QString EncontrarURI(const QString& AXML, const QString& docElement, const QString& IdAttr) {
    const QString attr = IdAttr.isEmpty() ? QStringLiteral("Id") : IdAttr;
    qsizetype start = 0;
    if (!docElement.isEmpty()) {
        start = AXML.indexOf(QLatin1Char('<') + docElement);
        if (start < 0)
            return QString();
    }
    const qsizetype at = AXML.indexOf(attr + QLatin1Char('='), start);
    if (at < 0)
        return QString();
    const qsizetype q1 = AXML.indexOf(QLatin1Char('"'), at + 2);
    if (q1 < 0)
        throw EOrtaDFeException(QStringLiteral("Não encontrei inicio do URI: aspas inicial"));
    const qsizetype q2 = AXML.indexOf(QLatin1Char('"'), q1 + 1);
    if (q2 < 0)
        throw EOrtaDFeException(QStringLiteral("Não encontrei inicio do URI: aspas final"));
    return AXML.mid(q1 + 1, q2 - q1 - 1);
}

// Reports only that a tag with this beginning occurs in the text; the signature itself is not
// verified.
bool XmlEstaAssinado(const QString& AXML) {
    return AXML.contains(QLatin1String("<signature"), Qt::CaseInsensitive); // no lowered copy of the text
}

// Extracts the group Grupo from a larger XML text, such as one wrapped in an envelope. The
// declaration is taken out first and put back in front of the result; when the group is not found
// the result is empty, without the declaration.
QString ObterDFeXML(const QString& AXMLIn, const QString& Grupo, const QString& NameSpace) {
    QString xml = AXMLIn, declaration;
    const qsizetype d1 = xml.indexOf(QLatin1String("<?"));
    if (d1 >= 0) {
        const qsizetype d2 = xml.indexOf(QLatin1String("?>"), d1);
        if (d2 >= 0) {
            declaration = xml.mid(d1, d2 + 2 - d1);
            xml.remove(d1, d2 + 2 - d1);
        }
    }
    QString result;
    const QString endTag = QStringLiteral("</") + Grupo + QLatin1Char('>');
    // When xmlns is the group's first attribute the element is copied unchanged, attributes
    // included. An opening without its closing tag gives an empty result and does not fall through
    // to the looser search.
    const qsizetype s = xml.indexOf(QLatin1Char('<') + Grupo + QLatin1String(" xmlns"));
    if (s >= 0) {
        const qsizetype e = xml.indexOf(endTag, s);
        if (e >= 0)
            result = xml.mid(s, e + endTag.size() - s);
    } else {
        const QString g = QRegularExpression::escape(Grupo);
        // Accepts a namespace prefix and any letter case. The lazy group stops at the first
        // closing tag, and escaping makes Grupo match literally.
        const QRegularExpression re(
            QStringLiteral("<(?:[\\w.-]+:)?%1(?:\\s[^>]*)?>(.*?)</(?:[\\w.-]+:)?%1\\s*>").arg(g),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        const auto m = re.match(xml);
        // The opening tag is rebuilt with NameSpace, so a prefix and other attributes on it are
        // lost: <ns:NFe a="1">x</ns:NFe> becomes a plain NFe element around x. Passing the three
        // texts in one arg call keeps a "%1" inside the content from being replaced.
        if (m.hasMatch())
            result = QStringLiteral("<%1 xmlns=\"%2\">%3</%1>").arg(Grupo, NameSpace, m.captured(1));
    }
    return result.isEmpty() ? QString() : declaration + result;
}

// Numbers of one or two digits grow to three, so "7" becomes "007"; longer or non-numeric text is
// only trimmed.
QString ExecutarAjusteTagNro(bool Corrigir, const QString& Nro) {
    const QString n = Nro.trimmed();
    if (Corrigir && OrtaUtil::StrIsNumber(n) && n.size() < 3)
        return OrtaUtil::PadLeft(n, 3);
    return n;
}

bool ValidarCodigoUF(int Codigo) {
    static const int codes[] = {11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27, 28,
                                29, 31, 32, 33, 35, 41, 42, 43, 50, 51, 52, 53, 90, 91};
    for (int c : codes)
        if (c == Codigo)
            return true;
    return false;
}

// The comparison is exact, so lower-case or padded input fails. "EX" is accepted besides the
// states.
bool ValidarUF(const QString& UF) {
    static const QStringList ufs =
        QStringLiteral("AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS RO "
                       "RR SC SP SE TO EX")
            .split(QLatin1Char(' '));
    return ufs.contains(UF);
}

bool ValidarMunicipio(int Municipio) {
    if (Municipio == 9999999)
        return true;
    const QString code = QString::number(Municipio);
    // Codes whose last digit does not follow the calculation below, so they are accepted by
    // listing.
    static const QStringList exceptions = {
        QStringLiteral("2201919"), QStringLiteral("2202251"), QStringLiteral("2201988"),
        QStringLiteral("2611533"), QStringLiteral("3117836"), QStringLiteral("3152131"),
        QStringLiteral("4305871"), QStringLiteral("5203939"), QStringLiteral("5203962")};
    // When the first six digits belong to a listed code, only that full code is valid: 2201919
    // passes and 2201918 fails, without reaching the calculation.
    const QString head = code.left(6);
    for (const QString& e : exceptions)
        if (e.startsWith(head))
            return exceptions.contains(code);
    // The length test comes first because the loop below reads seven characters. A negative number
    // fails at the state code.
    if (code.size() != 7 || !ValidarCodigoUF(code.left(2).toInt()) || code.mid(2, 4) == QLatin1String("0000"))
        return false;
    // Weights alternate 1 and 2, the two digits of a product are added, and weight 0 leaves the
    // check digit out. For 3550308 the sum is 3 + 1 + 5 + 0 + 3 + 0 = 12, and 10 - 2 = 8 matches
    // the last digit.
    static const int weights[] = {1, 2, 1, 2, 1, 2, 0};
    int sum = 0;
    for (int i = 0; i < 7; ++i) {
        const int p = (code[i].unicode() - '0') * weights[i];
        sum += p / 10 + p % 10;
    }
    const int s = sum % 10;
    return (s == 0 ? 0 : 10 - s) == code[6].unicode() - '0';
}

// Three outcomes: 1 for a code in the table, 0 for one that is absent but has a correct check
// digit, and -1 otherwise. Callers must not read the result as a boolean, since -1 would count as
// true.
int ValidarCodigoPais(int iPais) {
    static const QString list = QStringLiteral("0132 0175 0230 0310 0370 0400 0418 0434 0477 0531 0590 0639 "
                                               "0647 0655 0698 0699 0728 0736 0779 0809 0817 "
                                               "0833 0850 0876 0884 0906 0930 0973 0981 0990 1015 1058 1082 "
                                               "1112 1155 1198 1279 1376 1414 1457 1490 1504 "
                                               "1508 1511 1538 1546 1589 1600 1619 1635 1651 1694 1732 1775 "
                                               "1830 1872 1902 1937 1953 1961 1988 1996 2003 "
                                               "2291 2321 2356 2399 2402 2437 2445 2453 2461 2470 2496 2518 "
                                               "2534 2550 2593 2674 2712 2755 2810 2852 2895 "
                                               "2917 2933 2976 3018 3050 3093 3131 3174 3255 3298 3310 3344 "
                                               "3379 3417 3450 3514 3557 3573 3595 3611 3654 "
                                               "3697 3727 3751 3794 3832 3867 3913 3964 3999 4030 4111 4200 "
                                               "4235 4260 4278 4316 4340 4383 4405 4421 4456 "
                                               "4472 4499 4502 4525 4553 4588 4618 4642 4677 4723 4740 4766 "
                                               "4774 4855 4880 4885 4901 4936 4944 4952 4979 "
                                               "4985 4995 5010 5053 5070 5088 5118 5177 5215 5258 5282 5312 "
                                               "5355 5380 5428 5452 5487 5517 5568 5665 5738 "
                                               "5754 5762 5780 5800 5860 5894 5932 5991 6033 6076 6114 6238 "
                                               "6254 6289 6408 6475 6602 6653 6700 6750 6769 "
                                               "6777 6781 6858 6874 6904 6912 6955 6971 6980 6998 7005 7056 "
                                               "7102 7153 7200 7285 7315 7358 7370 7412 7447 "
                                               "7480 7501 7544 7560 7595 7600 7641 7676 7706 7722 7765 7803 "
                                               "7820 7838 7889 7919 7951 8001 8052 8109 8150 "
                                               "8206 8230 8249 8273 8281 8311 8338 8451 8478 8486 8508 8583 "
                                               "8630 8664 8702 8737 8885 8907 8958 9903 9946 "
                                               "9950 9970");
    const QString code = OrtaUtil::PadLeft(QString::number(std::abs(iPais)), 4).right(4);
    // The code has four digits and the entries are separated by spaces, so a substring match can
    // only be a whole entry.
    if (list.contains(code))
        return 1;
    // Weights 4, 3 and 2 over the first three digits: 1058 gives 4 + 0 + 10 = 14, remainder 3, and
    // 11 - 3 = 8, its last digit.
    const int sum =
        (code[0].unicode() - '0') * 4 + (code[1].unicode() - '0') * 3 + (code[2].unicode() - '0') * 2;
    const int r = sum % 11;
    const int dv = r <= 1 ? 0 : 11 - r;
    return dv == code[3].unicode() - '0' ? 0 : -1;
}

bool ValidarCListServ(int c) {
    struct Range {
        int from, to;
    };
    // Both ends of each range are valid, and the gaps are deliberate limits of the test: 714, 715
    // and 1707, for instance, are refused.
    static const Range ranges[] = {
        {101, 108},   {201, 201},   {302, 305},   {401, 423},   {501, 509},   {601, 605},   {701, 713},
        {716, 722},   {801, 802},   {901, 903},   {1001, 1010}, {1101, 1104}, {1201, 1217}, {1302, 1305},
        {1401, 1413}, {1501, 1518}, {1601, 1601}, {1701, 1706}, {1708, 1724}, {1801, 1801}, {1901, 1901},
        {2001, 2003}, {2101, 2101}, {2201, 2201}, {2301, 2301}, {2401, 2401}, {2501, 2504}, {2601, 2601},
        {2701, 2701}, {2801, 2801}, {2901, 2901}, {3001, 3001}, {3101, 3101}, {3201, 3201}, {3301, 3301},
        {3401, 3401}, {3501, 3501}, {3601, 3601}, {3701, 3701}, {3801, 3801}, {3901, 3901}, {4001, 4001}};
    for (const auto& r : ranges)
        if (c >= r.from && c <= r.to)
            return true;
    return false;
}

bool ValidarMod(int modelo, double versao) {
    return versao < 4.0 ? modelo == 1 : (modelo == 1 || modelo == 2);
}

// Only the month is checked for range: "2512" passes and "2513" fails, while any two-digit year is
// accepted.
bool ValidarAAMM(const QString& AAMM) {
    if (AAMM.size() != 4 || !OrtaUtil::StrIsNumber(AAMM))
        return false;
    const int m = AAMM.mid(2, 2).toInt();
    return m >= 1 && m <= 12;
}

bool ValidarISUF(const QString& ISUF) {
    if (OrtaUtil::OnlyNumber(ISUF).size() < 9)
        return false;
    // The first nine characters are taken from the raw text, so a separator among them makes the
    // check fail even with enough digits. Characters after the ninth are not looked at.
    const QString head = ISUF.left(9);
    if (!OrtaUtil::StrIsNumber(head))
        return false;
    int sum = 0;
    // Weights run from 9 down to 2. For "12345678" the sum is 156, the remainder 2 and the digit
    // 11 - 2 = 9, so 123456789 is valid. Results of 10 and 11 become 0.
    for (int i = 0; i < 8; ++i)
        sum += (head[i].unicode() - '0') * (9 - i);
    int dv = 11 - sum % 11;
    if (dv > 9)
        dv = 0;
    return dv == head[8].unicode() - '0';
}

namespace {

bool nearYear(int yy, int tolerance) {
    const int now = QDate::currentDate().year() % 100;
    int diff = std::abs(yy - now);
    // With the year at 00, a yy of 99 differs by 99, and 100 - 99 = 1 is the distance used.
    diff = std::min(diff, 100 - diff); // across the turn of a century
    return diff <= tolerance;
}

// Differs from modulo11 in starting at weight 1 and going back to 1 after maxWeight. It expects
// digits only.
int mod11Weights(const QString& digits, int maxWeight) {
    int sum = 0, weight = 1;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += (digits[i].unicode() - '0') * weight;
        ++weight;
        if (weight > maxWeight)
            weight = 1;
    }
    const int r = sum % 11;
    return r <= 1 ? 0 : 11 - r;
}

} // namespace

// Empty text and twelve zeros are accepted as no number given. Otherwise the two leading digits
// must be a year within one of the current one, and the last three must be at least 001, so a
// value can stop being valid as time passes.
bool ValidaRE(const QString& AValue) {
    if (AValue.isEmpty() || AValue == QLatin1String("000000000000"))
        return true;
    if (AValue.size() != 12 || !OrtaUtil::StrIsNumber(AValue))
        return false;
    return nearYear(AValue.left(2).toInt(), 1) && AValue.mid(9, 3).toInt() >= 1;
}

bool ValidaDrawback(const QString& AValue) {
    QString d = OrtaUtil::OnlyNumber(AValue);
    // Eleven digits are taken to start with a four-digit year; dropping the first two turns 2024
    // into 24 and leads to the nine-digit form.
    if (d.size() == 11)
        d = d.right(9);
    if (d.size() != 9 || !nearYear(d.left(2).toInt(), 2))
        return false;
    // The ninth digit is the check digit of the eight before it.
    return modulo11(d.left(8)) == d[8].unicode() - '0';
}

bool ValidaRECOPI(const QString& AValue) {
    const QString d = OrtaUtil::OnlyNumber(AValue);
    if (d.size() != 20)
        return false;
    // Two chained check digits: the 19th covers the first 18, and the 20th covers those and the
    // 19th. As the maximum weight equals the length, the weights never restart.
    return mod11Weights(d.left(18), 18) == d[18].unicode() - '0' &&
           mod11Weights(d.left(19), 19) == d[19].unicode() - '0';
}

bool ValidaNVE(const QString& AValue) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z]{2}[0-9]{4}$"));
    return re.match(AValue).hasMatch();
}

bool ValidarNumeros(const QString& s) {
    return OrtaUtil::StrIsNumber(s);
}
bool ValidarCNPJ(const QString& numero) {
    // The validators called here and in the next functions return a text that is empty when the
    // number is valid.
    return OrtaUtil::ValidarCNPJ(numero).isEmpty();
}
bool ValidarCPF(const QString& numero) {
    return OrtaUtil::ValidarCPF(numero).isEmpty();
}
bool ValidarCNPJouCPF(const QString& numero) {
    // Punctuation is removed before measuring, so a formatted CPF still counts 11 characters;
    // every other length is judged as a CNPJ.
    const QString n = OrtaUtil::OnlyAlphaNum(numero);
    return n.size() == 11 ? ValidarCPF(n) : ValidarCNPJ(n);
}
bool ValidarIE(const QString& IE, const QString& UF) {
    return ortaga::validador::ValidarIE(IE, UF).isEmpty();
}

} // namespace OrtaDFeUtil

namespace dfeAuxiliar {

// Unlike the function it wraps, this one drops every non-digit, so a key printed in groups is
// accepted too.
bool GerarDigito(int& digito, const QString& chave) {
    const QString d = OrtaUtil::OnlyNumber(chave);
    if (d.size() < 43) {
        digito = 0;
        return false;
    }
    // The return value is ignored because the cut text has 43 digits; the length test on the full
    // text decides the result, so a 44-digit key still receives its digit together with false.
    OrtaDFeUtil::GerarDigito(digito, d.left(43));
    return d.size() == 43;
}

// Keys with spaces or a text prefix are reduced to their digits first, and any exception counts as
// an invalid key.
bool ValidarChave(const QString& chave) {
    try {
        return OrtaDFeUtil::ValidarChave(OrtaUtil::OnlyNumber(chave)) &&
               OrtaUtil::OnlyNumber(chave).size() == 44;
    } catch (...) {
        return false;
    }
}

bool ValidarAAMM(const QString& AAMM) {
    return OrtaDFeUtil::ValidarAAMM(AAMM);
}
bool ValidarCodigoUF(int codigo) {
    return OrtaDFeUtil::ValidarCodigoUF(codigo);
}
bool ValidarCNPJ(const QString& numero) {
    return OrtaDFeUtil::ValidarCNPJ(numero);
}
bool ValidarCPF(const QString& numero) {
    return OrtaDFeUtil::ValidarCPF(numero);
}
bool ValidarNumeros(const QString& s) {
    return OrtaUtil::StrIsNumber(s);
}

// Positions count from 1 and 0 means not found, as indexOf returns -1 in that case. Looking for
// "b" in "abcb" from offset 3 gives 4. An offset below 1 starts at the beginning.
int RetornarPosEx(const QString& subStr, const QString& s, int offset) {
    return int(s.indexOf(subStr, std::max(0, offset - 1)) + 1);
}

// Reads the raw text, so the key must come without prefix or separators, unlike in the OrtaDFeUtil
// function of the same name.
QString ExtrairModeloChaveAcesso(const QString& chave) {
    return chave.mid(20, 2);
}

QString ExtrairCNPJCPFChaveAcesso(const QString& chave) {
    const QString modelo = chave.mid(20, 2);
    static const QStringList comRegra = {QStringLiteral("55"), QStringLiteral("65"), QStringLiteral("57"),
                                         QStringLiteral("58")};
    // Only these four models can carry a CPF in the key; for the rest the 14-place field is
    // returned whole.
    if (comRegra.contains(modelo))
        return OrtaDFeUtil::ExtrairCNPJCPFChaveAcesso(chave);
    return OrtaUtil::OnlyNumber(chave).mid(6, 14);
}

int ExtrairSerieChaveAcesso(const QString& chave) {
    return OrtaDFeUtil::ExtrairSerieChaveAcesso(OrtaUtil::OnlyNumber(chave));
}

int ExtrairTipoEmissaoChaveAcesso(const QString& chave) {
    return OrtaDFeUtil::ExtrairTipoEmissaoChaveAcesso(OrtaUtil::OnlyNumber(chave));
}

} // namespace dfeAuxiliar

} // namespace ortaga::fiscal
