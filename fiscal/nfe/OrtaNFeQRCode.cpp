// The NFC-e QR code (versions 1, 2 and 3), the consultation address and the paper-contingency key.

#include "OrtaNFe.h"

#include "DFeFusoHorario.h"
#include "DFeSSL.h"
#include "OrtaDFeUtil.h"
#include "OrtaNFeClasses.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

#include <QCryptographicHash>

namespace ortaga::fiscal::nfe {

namespace {

// Gives upper-case digits; GetURLQRCodeV1 and GetURLQRCodeV2 lower them afterwards for the states
// in hexMinusculo.
QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString dinheiro(Currency v) {
    return v.toString(2);
}

// Keeps the digits only, so a letter prefix in infNFe.ID never reaches the QR code.
QString chave(const TNFe& n) {
    return OrtaUtil::OnlyNumber(n.infNFe.ID);
}

QString ambiente(const TNFe& n) {
    return n.Ide.tpAmb == TOrtaTipoAmbiente::taProducao ? QStringLiteral("1") : QStringLiteral("2");
}

// Digit 35 of the key; keys of model 59 carry none.
int formaEmissaoDaChave(const QString& k) {
    // mid counts from 0, so 20 and 21 are the model digits and 34 is digit 35. A key too short for
    // them yields an empty text, which toInt turns into 0, so it is treated like an ordinary
    // emission.
    return k.mid(20, 2) == QLatin1String("59") ? 0 : k.mid(34, 1).toInt();
}

// For these state codes the encoded date and digest go into the hashed text in lower case. The
// hash itself stays in upper case for every state.
bool hexMinusculo(int cUF) {
    return cUF == 35 || cUF == 41 || cUF == 50;
}

// A foreign identification wins over CNPJ/CPF and keeps its letters; without either the result is
// empty, and GetURLQRCodeV1 then leaves out cDest altogether.
QString documentoDestinatario(const TNFe& n) {
    return (n.Dest.idEstrangeiro.isEmpty() ? OrtaUtil::OnlyNumber(n.Dest.CNPJCPF) : n.Dest.idEstrangeiro)
        .trimmed();
}

QString sha1Hex(const QString& texto) {
    return hex(QCryptographicHash::hash(texto.toLatin1(), QCryptographicHash::Sha1));
}

} // namespace

TpcnVersaoQrCode TOrtaNFe::AjustarVersaoQRCode(TpcnVersaoQrCode AVersaoQRCode,
                                               TpcnVersaoDF AVersaoXML) const {
    // std::max relies on the enumerators being declared in ascending order: with layout 4.00 a
    // setting of veqr000 is lifted to veqr100, while veqr200 and veqr300 stay as they are.
    if (AVersaoXML == TpcnVersaoDF::ve400)
        return std::max(AVersaoQRCode, TpcnVersaoQrCode::veqr100);
    // Other layouts ignore the setting; GetURLQRCode sends veqr000 to its default branch,
    // GetURLQRCodeV1.
    return TpcnVersaoQrCode::veqr000;
}

TpcnVersaoQrCode TOrtaNFe::versaoQRCodeDe(double versaoLayout) {
    bool ok = false;
    return AjustarVersaoQRCode(Configuracoes().Geral().VersaoQRCode,
                               dfeConversaoNFe::DblToVersaoDF(ok, versaoLayout));
}

QString TOrtaNFe::enderecoQRCode(const TNFe& n, double versao) {
    return LerURLDeParams(QStringLiteral("NFCe"), dfeConversao::CUFtoUF(n.Ide.cUF), n.Ide.tpAmb,
                          QStringLiteral("URL-QRCode"), versao);
}

// The token suffix of versions 1 and 2: the token id and the taxpayer's security code. A missing code is
// refused: a token made up by the program would be a key built into it, and the code it signs would be
// rejected by the state anyway.
QString TOrtaNFe::tokenCSC(QString& idToken, bool seisDigitos) {
    const TGeralConfNFe& g = Configuracoes().Geral();
    bool ok = false;
    const int id = g.IdCSC().toInt(&ok);
    if (!ok || id <= 0 || g.CSC().trimmed().isEmpty())
        throw EOrtaNFeException(QStringLiteral("O CSC e o identificador do CSC (IdCSC) da NFC-e não estão "
                                               "configurados: o QR Code não pode ser gerado."));
    // With an IdCSC of 1, version 1 gets "000001" and version 2 gets "1". The caller puts idToken
    // in the address, but the returned text, which also holds the security code, only into the
    // hash.
    idToken = seisDigitos ? QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')) : QString::number(id);
    return idToken + g.CSC().trimmed();
}

QString TOrtaNFe::GetURLQRCode(const TNFe& FNFe) {
    switch (versaoQRCodeDe(FNFe.infNFe.Versao.toDouble())) {
    case TpcnVersaoQrCode::veqr200:
        return GetURLQRCodeV2(FNFe);
    case TpcnVersaoQrCode::veqr300:
        return GetURLQRCodeV3(FNFe);
    default:
        return GetURLQRCodeV1(FNFe);
    }
}

QString TOrtaNFe::GetURLQRCodeV1(const TNFe& n) {
    QString idToken;
    const QString sufixo = tokenCSC(idToken, true);
    const QString cDest = documentoDestinatario(n);
    QString data = hex(
        DateTimeWithTimeZone(n.Ide.dEmi, n.Ide.cUF, Configuracoes().WebServices().TimeZoneConf).toLatin1());
    // This encodes the characters of the DigestValue text, not the bytes that its Base64 stands
    // for. The document must therefore be signed before the address is built.
    QString digest = hex(n.signature.DigestValue.toLatin1());
    if (hexMinusculo(n.Ide.cUF)) {
        data = data.toLower();
        digest = digest.toLower();
    }
    // The text ends at "cIdToken=" on purpose: the hash continues it with id and security code,
    // the address with the id alone, so the code itself is never printed. Order and spelling of
    // the fields are part of the hashed text.
    const QString entrada =
        QStringLiteral("chNFe=") + chave(n) + QStringLiteral("&nVersao=100&tpAmb=") + ambiente(n) +
        (cDest.isEmpty() ? QString() : QStringLiteral("&cDest=") + cDest) + QStringLiteral("&dhEmi=") + data +
        QStringLiteral("&vNF=") + dinheiro(n.Total.ICMSTot.vNF) + QStringLiteral("&vICMS=") +
        dinheiro(n.Total.ICMSTot.vICMS) + QStringLiteral("&digVal=") + digest + QStringLiteral("&cIdToken=");
    const QString hash = sha1Hex(entrada + sufixo);
    const QString endereco = enderecoQRCode(n, 1.00);
    // The configured address may already carry a query, in which case the fields are appended with
    // "&" instead of opening a second one.
    return endereco + (endereco.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + entrada +
           idToken + QStringLiteral("&cHashQRCode=") + hash;
}

QString TOrtaNFe::GetURLQRCodeV2(const TNFe& n) {
    QString idToken;
    const QString sufixo = tokenCSC(idToken, false);
    const QString k = chave(n);
    // An ordinary document gives only "<key>|2|<environment>|". With emission form 9 the day,
    // total and digest follow, since that code must describe the document by itself.
    QString entrada = k + QStringLiteral("|2|") + ambiente(n) + QLatin1Char('|');
    if (formaEmissaoDaChave(k) == 9) {
        QString digest = hex(n.signature.DigestValue.toLatin1());
        if (hexMinusculo(n.Ide.cUF))
            digest = digest.toLower();
        entrada += n.Ide.dEmi.toString(QStringLiteral("dd")) + QLatin1Char('|') +
                   dinheiro(n.Total.ICMSTot.vNF) + QLatin1Char('|') + digest + QLatin1Char('|');
    }
    // The hashed text ends with the id and security code directly after the last "|"; the address
    // below shows the id, another "|" and the hash.
    const QString hash = sha1Hex(entrada + sufixo);
    const QString endereco = enderecoQRCode(n, 2.00);
    return endereco + (endereco.contains(QLatin1String("?p=")) ? QString() : QStringLiteral("?p=")) +
           entrada + idToken + QLatin1Char('|') + hash;
}

QString TOrtaNFe::GetURLQRCodeV3(const TNFe& n) {
    const QString k = chave(n);
    // Version 3 uses no security code: outside emission form 9 the address ends after the
    // environment, without hash or signature.
    QString entrada = k + QStringLiteral("|3|") + ambiente(n);
    if (formaEmissaoDaChave(k) == 9) {
        QString tipo;
        const QString digitos = OrtaUtil::OnlyNumber(n.Dest.CNPJCPF);
        if (!n.Dest.idEstrangeiro.isEmpty())
            tipo = QStringLiteral("3");
        if (digitos.size() == 11)
            tipo = QStringLiteral("2");
        if (digitos.size() == 14)
            tipo = QStringLiteral("1");
        // Without a recipient both the type and the document are empty, but their separators stay,
        // so the position of each field is fixed.
        entrada += QLatin1Char('|') + n.Ide.dEmi.toString(QStringLiteral("dd")) + QLatin1Char('|') +
                   dinheiro(n.Total.ICMSTot.vNF) + QLatin1Char('|') + tipo + QLatin1Char('|') +
                   documentoDestinatario(n);
        // The signature covers exactly the text built so far. A field added to the code must be
        // appended before this call, or it would be left out of the signed text.
        const QByteArray assinatura =
            SSL().CalcHash(entrada.toLatin1(), TSSLDgst::dgstSHA1, true, TSSLHashOutput::outBase64);
        entrada += QLatin1Char('|') + QString::fromLatin1(assinatura);
    }
    const QString endereco = enderecoQRCode(n, 3.00);
    return endereco + (endereco.contains(QLatin1String("?p=")) ? QString() : QStringLiteral("?p=")) + entrada;
}

QString TOrtaNFe::GetURLConsultaNFCe(int CUF, TOrtaTipoAmbiente TipoAmbiente, double Versao) {
    // The enumerator's numeric value serves as the version for the address lookup, so renumbering
    // TpcnVersaoQrCode would change which address is found.
    const double versao = double(int(versaoQRCodeDe(Versao)));
    return LerURLDeParams(QStringLiteral("NFCe"), dfeConversao::CUFtoUF(CUF), TipoAmbiente,
                          QStringLiteral("URL-ConsultaNFCe"), versao);
}

bool TOrtaNFe::GerarDigito_Contigencia(int& Digito, const QString& AChave) {
    // One weight per digit, running 2 to 9 from the right and starting again at 2.
    static const QString pesos = QStringLiteral("43298765432987654329876543298765432");
    const QString digitos = OrtaUtil::OnlyNumber(AChave);
    Digito = 0;
    if (digitos.size() != 35)
        return false;
    int soma = 0;
    for (int i = 0; i < 35; ++i)
        soma += digitos[i].digitValue() * pesos[i].digitValue();
    const int r = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0; a
    // remainder of 3 gives 8.
    Digito = r <= 1 ? 0 : 11 - r;
    return true;
}

QString TOrtaNFe::GerarChaveContingencia(const TNFe& n) {
    const bool exterior = n.Dest.EnderDest.UF == QLatin1String("EX");
    QString uf;
    // The state is the first two digits of the municipality code, as in 3550308 giving "35". An
    // outgoing document takes the recipient's municipality, an incoming one the issuer's.
    if (exterior)
        uf = QStringLiteral("99");
    else
        uf = QString::number(n.Ide.tpNF == TTipoNFe::tnSaida ? n.Dest.EnderDest.cMun : n.Emit.EnderEmit.cMun)
                 .left(2)
                 .rightJustified(2, QLatin1Char('0'));
    // Only the contingency forms listed below put their own code into the key.
    QString forma = QStringLiteral("0");
    switch (n.Ide.tpEmis) {
    case TOrtaTipoEmissao::teContingencia:
    case TOrtaTipoEmissao::teFSDA:
    case TOrtaTipoEmissao::teSVCAN:
    case TOrtaTipoEmissao::teSVCRS:
        forma = dfeConversao::TpEmisToStr(n.Ide.tpEmis);
        break;
    default:
        break;
    }
    // A shorter number is filled with zeros on the left, so an 11-digit CPF gets three of them.
    const QString documento = exterior
                                  ? QString(14, QLatin1Char('0'))
                                  : n.Dest.CNPJCPF.trimmed().rightJustified(14, QLatin1Char('0')).left(14);
    // raw() counts ten-thousandths, so 123.45 is 1234500 and becomes 12345 cents, written as
    // "00000000012345".
    const qint64 centavos = n.Total.ICMSTot.vNF.rounded(2).raw() / 100;
    // The parts must add up to the 35 digits the check digit needs: 2 + 1 + 14 + 14 + 1 + 1 + 2.
    // The two flags are 1 when the tax has a value and 2 when it is zero.
    const QString texto = uf + forma + documento +
                          QString::number(centavos).rightJustified(14, QLatin1Char('0')).left(14) +
                          (n.Total.ICMSTot.vICMS.isZero() ? QLatin1Char('2') : QLatin1Char('1')) +
                          (n.Total.ICMSTot.vST.isZero() ? QLatin1Char('2') : QLatin1Char('1')) +
                          n.Ide.dEmi.toString(QStringLiteral("dd"));
    int digito = 0;
    GerarDigito_Contigencia(digito, texto);
    return texto + QString::number(digito);
}

} // namespace ortaga::fiscal::nfe
