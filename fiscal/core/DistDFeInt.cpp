/*
 * Builds the XML request of the distribution service and reads its answer into typed records. When
 * reading, LerXml parses XmlRetorno and hands the batch to lerLote, which takes each docZip
 * through Descompactar, lerDocumento, arquivo and pasta in that order. The free functions do the
 * node reading, inflating and name checks. The items of a batch share one byte budget. An item's
 * records are filled according to the root tag of its document, but its file name and folder
 * follow its schema attribute, so the two must agree.
 */
#include "DistDFeInt.h"

#include "Erro.h"
#include "OrtaDFe.h"
#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"
#include "xml/OrtaXmlBase.h"
#include "xml/dfeConversao.h"

#include <QRegularExpression>

#include <algorithm>
#include <zlib.h>

namespace ortaga::fiscal::dfe {

namespace {

using No = TOrtaXmlNode;

// A missing child comes back as a node that tests false. The readers below chain these calls
// without testing in between, so they rely on a null node being accepted as a parent.
No filho(const No& no, const QString& nome) {
    return no.childByName(nome);
}
No filho(const No& no, const char* nome) {
    return no.childByName(QLatin1String(nome));
}
QString t(const No& no, const char* tag) {
    return OrtaXmlBase::ObterConteudoTag(filho(no, tag), TOrtaTipoCampo::tcStr).toString();
}
// Overload for tag names put together at run time, such as "ch" + F.
QString t(const No& no, const QString& tag) {
    return OrtaXmlBase::ObterConteudoTag(filho(no, tag), TOrtaTipoCampo::tcStr).toString();
}
int i(const No& no, const char* tag) {
    return OrtaXmlBase::ObterConteudoTag(filho(no, tag), TOrtaTipoCampo::tcInt).toInt();
}
QDateTime dh(const No& no, const char* tag) {
    return OrtaXmlBase::ObterConteudoTag(filho(no, tag), TOrtaTipoCampo::tcDatHor).toDateTime();
}
// Reads the tag as text first, because the decimal separator is normalised before LerDecimal
// parses it.
Currency valor(const No& no, const char* tag) {
    return OrtaXmlBase::LerDecimal(OrtaUtil::SeparadorDecimalPonto(t(no, tag)), TOrtaTipoCampo::tcDe4,
                                   QLatin1String(tag))
        .value<Currency>();
}
// Takes the parent node, not a tag name, unlike the helpers above: the called function finds the
// right child itself.
QString cnpjcpf(const No& no) {
    return OrtaXmlBase::ObterConteudoTagCNPJCPF(no);
}
TOrtaTipoAmbiente ambiente(const No& no) {
    bool ok = false;
    return dfeConversao::StrToTpAmb(ok, t(no, "tpAmb"));
}

// Parsing and printing again drops any zeros already there before the padding to 15 characters.
// Empty, non-numeric or overflowing text counts as 0, so an unset ultNSU asks from NSU 0.
QString nsu15(const QString& texto) {
    bool ok = false;
    const qulonglong n = texto.trimmed().toULongLong(&ok);
    return OrtaUtil::PadLeft(QString::number(ok ? n : 0), 15);
}

// Used for the access key, the one query value that reaches the request without being reduced to
// digits or alphanumerics.
QString escapar(const QString& texto) {
    return texto.toHtmlEscaped();
}

// A key or an event Id from downloaded content names a file: only the digits the layout allows pass.
QString exigirDigitos(const QString& texto, const QRegularExpression& forma) {
    // Throwing here, while lerLote is still working on the item, turns a bad identifier into that
    // item's Erro instead of ending the batch.
    if (!forma.match(texto).hasMatch())
        throw EOrtaException(
            QStringLiteral("Identificação inválida no documento distribuído: '%1'").arg(texto));
    return texto;
}
// The pattern is static, so it is built once and reused for the whole batch. An empty key fails it
// too, which is how a document whose key was not found gets reported.
QString chaveSegura(const QString& chave) {
    static const QRegularExpression forma(QStringLiteral("^\\d{44}$"));
    return exigirDigitos(chave, forma);
}
QString idEventoSeguro(const QString& id) {
    static const QRegularExpression forma(QStringLiteral("^ID\\d{1,60}$"));
    // The check runs on the whole Id, prefix included, before RemoverLiteralChave changes it.
    return OrtaDFeUtil::RemoverLiteralChave(exigirDigitos(id, forma));
}

[[noreturn]] void alemDoLimite(qsizetype limite) {
    // Descompactar caps the limit at kTamanhoMaximoDocumento, so a smaller one is taken to mean
    // that the answer's budget is running out. With 20 MiB already inflated 12 MiB remain, and the
    // first message applies; with 10 MiB inflated 22 remain, capped to 16, and the second applies.
    if (limite < TRetDistDFeInt::kTamanhoMaximoDocumento)
        throw EOrtaException(QStringLiteral("Resposta da distribuição maior que o limite de %1 bytes "
                                            "descompactados; o documento fica para a próxima consulta")
                                 .arg(TRetDistDFeInt::kTamanhoMaximoResposta));
    throw EOrtaException(QStringLiteral("Documento distribuído maior que o limite de %1 bytes")
                             .arg(TRetDistDFeInt::kTamanhoMaximoDocumento));
}

// Inflates a zlib, gzip (windowBits 15, 31) or raw deflate (-15) stream, refusing output beyond the limit.
QByteArray inflar(const QByteArray& dados, int windowBits, qsizetype limite) {
    // Value initialisation leaves the allocator fields null, which zlib requires before
    // inflateInit2 in order to use its own allocator. From here on each way out of the function
    // has to call inflateEnd, or the stream's state leaks.
    z_stream z{};
    if (inflateInit2(&z, windowBits) != Z_OK)
        throw EOrtaException(QStringLiteral("Falha ao descompactar o documento distribuído"));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    QByteArray saida;
    char bloco[64 * 1024];
    int r = Z_OK;
    // Output is produced in blocks of at most 64 KiB, so a small input that expands enormously is
    // stopped no more than one block past the limit. The loop ends at the end of the compressed
    // stream, not of the input, and bytes after it are ignored.
    while (r != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(bloco);
        z.avail_out = sizeof(bloco);
        r = inflate(&z, Z_NO_FLUSH);
        if (r != Z_OK && r != Z_STREAM_END) {
            inflateEnd(&z);
            throw EOrtaException(QStringLiteral("Falha ao descompactar o documento distribuído"));
        }
        // avail_out is what zlib left unused, so the difference is what this round produced. The
        // last block is usually a partial one.
        saida.append(bloco, qsizetype(sizeof(bloco) - z.avail_out));
        // Output of exactly the limit is accepted; one byte more is refused.
        if (saida.size() > limite) {
            inflateEnd(&z);
            alemDoLimite(limite);
        }
        // All input is consumed and there was still room to write, yet the stream has not ended:
        // the data was cut short. When the block is full, zlib may still hold pending output, so
        // another round is needed before deciding.
        if (r == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            inflateEnd(&z);
            throw EOrtaException(QStringLiteral("Documento distribuído compactado incompleto"));
        }
    }
    inflateEnd(&z);
    return saida;
}

// Little-endian, as zip headers are: bytes 34 12 (hex) give 0x1234. The quint8 casts keep a byte
// of 0x80 or more from being sign-extended. The caller must make sure that p + 1 is inside the
// array.
quint16 le16(const QByteArray& b, qsizetype p) {
    return quint16(quint8(b[p])) | quint16(quint8(b[p + 1])) << 8;
}

// The first entry of a zip archive, stored or deflated.
QByteArray primeiroDoZip(const QByteArray& zip, qsizetype limite) {
    // The fixed part of a local file header is 30 bytes. This check covers the le16 reads below,
    // the last of which ends at byte 29.
    if (zip.size() < 30)
        throw EOrtaException(QStringLiteral("Arquivo zip do documento distribuído incompleto"));
    const quint16 metodo = le16(zip, 8);
    // The entry's data follows the fixed header, the file name (length at 26) and the extra field
    // (length at 28). A 9-character name with no extra field puts it at 39.
    const qsizetype inicio = 30 + le16(zip, 26) + le16(zip, 28);
    if (inicio > zip.size())
        throw EOrtaException(QStringLiteral("Arquivo zip do documento distribuído incompleto"));
    const QByteArray dados = zip.mid(inicio);
    // Zip entries hold raw deflate data without a zlib header, hence the negative window size. The
    // slice also contains whatever follows the entry, which does no harm because inflar stops at
    // the end of the stream.
    if (metodo == 8)
        return inflar(dados, -MAX_WBITS, limite);
    if (metodo == 0) {
        // A stored entry has no end marker, so its length must come from the header. It is checked
        // against the bytes present and against the limit before anything is copied out.
        const quint32 tamanho = quint32(le16(zip, 18)) | quint32(le16(zip, 20)) << 16;
        if (tamanho > quint32(dados.size()))
            throw EOrtaException(QStringLiteral("Arquivo zip do documento distribuído incompleto"));
        if (qint64(tamanho) > qint64(limite))
            alemDoLimite(limite);
        return dados.left(tamanho);
    }
    throw EOrtaException(QStringLiteral("Método de compactação do zip não suportado: %1").arg(metodo));
}

// The saved text is written out again from the parsed root, not copied from the inflated bytes, so
// every item gets the same declaration.
QString comDeclaracao(const No& raiz) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + raiz.outerXml();
}

// ---- the documents of a batch

// The summary of a document (resNFe, resCTe).
void lerResumoDFe(const No& raiz, const QString& tagChave, TdocZipCollectionItem& item) {
    // Writes through a reference into the item, so the summary needs no copying back. tagChave
    // follows the document type, for example chNFe for "NFe".
    TresDFe& r = item.resDFe;
    r.chDFe = t(raiz, tagChave);
    r.CNPJCPF = cnpjcpf(raiz);
    r.xNome = t(raiz, "xNome");
    r.IE = t(raiz, "IE");
    r.dhEmi = dh(raiz, "dhEmi");
    bool ok = false;
    r.tpNF = dfeConversao::StrToTpNF(ok, t(raiz, "tpNF"));
    r.vNF = valor(raiz, "vNF");
    r.digVal = t(raiz, "digVal");
    r.dhRecbto = dh(raiz, "dhRecbto");
    r.nProt = t(raiz, "nProt");
    r.cSitDFe = dfeConversao::StrToSituacaoDFe(ok, t(raiz, "cSitNFe"));
    item.XML = comDeclaracao(raiz);
}

// The summary of an event (resEvento).
void lerResumoEvento(const No& raiz, const QString& tagChave, const QString& F, TdocZipCollectionItem& item) {
    // Fills resEvento and leaves resDFe at its defaults, so for an event the issuer's name and IE
    // that pasta reads from resDFe are empty.
    TresEvento& r = item.resEvento;
    r.chDFe = t(raiz, tagChave);
    r.CNPJCPF = cnpjcpf(raiz);
    r.cOrgao = i(raiz, "cOrgao");
    r.dhEvento = dh(raiz, "dhEvento");
    bool ok = false;
    r.tpEvento = dfeConversao::StrToTpEventoDFe(ok, t(raiz, "tpEvento"), F);
    r.nSeqEvento = i(raiz, "nSeqEvento");
    r.xEvento = t(raiz, "xEvento");
    r.dhRecbto = dh(raiz, "dhRecbto");
    r.nProt = t(raiz, "nProt");
    item.XML = comDeclaracao(raiz);
}

// A whole authorised document with its protocol (nfeProc, cteProc, cteOSProc, cteSimpProc, GTVeProc).
void lerDocumentoAutorizado(const No& raiz, const QString& F, TdocZipCollectionItem& item) {
    TresDFe& r = item.resDFe;
    // The inner tag normally equals the type, as NFe does inside nfeProc. Type CTe also covers
    // roots whose inner tag is CTeOS or CTeSimp, so these are tried when no CTe child is found.
    No documento = filho(raiz, F);
    if (!documento && F == QLatin1String("CTe"))
        documento = filho(raiz, "CTeOS") ? filho(raiz, "CTeOS") : filho(raiz, "CTeSimp");
    // The CTe group is spelled infCte, with a small "te", so "inf" + F would miss it. For NFe and
    // MDFe the plain concatenation gives infNFe and infMDFe.
    const No inf =
        filho(documento, F == QLatin1String("CTe") ? QStringLiteral("infCte") : QStringLiteral("inf") + F);
    // The Id is a type prefix followed by the key: "NFe" and 44 digits make 47 characters, of
    // which the last 44 are kept. A shorter Id is kept whole and later refused by chaveSegura.
    r.chDFe = inf.attribute(QStringLiteral("Id")).trimmed().right(44);
    const No ide = filho(inf, "ide");
    r.dhEmi = dh(ide, "dhEmi");
    // Falls back to the date-only tag dEmi when dhEmi gives no valid date and time.
    if (!r.dhEmi.isValid())
        r.dhEmi = OrtaXmlBase::ObterConteudoTag(filho(ide, "dEmi"), TOrtaTipoCampo::tcDat).toDateTime();
    bool ok = false;
    r.tpNF = dfeConversao::StrToTpNF(ok, t(ide, "tpNF"));
    const No emitente = filho(inf, "emit");
    r.CNPJCPF = cnpjcpf(emitente);
    r.xNome = t(emitente, "xNome");
    r.IE = t(emitente, "IE");
    // The amount sits in a different group depending on the document type, and both end up in vNF.
    // If neither group is present it keeps its default.
    if (const No tot = filho(filho(inf, "total"), "ICMSTot"))
        r.vNF = valor(tot, "vNF");
    if (const No prest = filho(inf, "vPrest"))
        r.vNF = valor(prest, "vTPrest");
    const No prot = filho(filho(raiz, QStringLiteral("prot") + F), "infProt");
    r.digVal = t(prot, "digVal");
    r.dhRecbto = dh(prot, "dhRecbto");
    r.nProt = t(prot, "nProt");
    // The situation comes from the status code of the protocol. Any other code, or a missing
    // protocol, leaves the snAutorizado that TresDFe starts with.
    switch (i(prot, "cStat")) {
    case 100:
        r.cSitDFe = TSituacaoDFe::snAutorizado;
        break;
    case 101:
        r.cSitDFe = TSituacaoDFe::snCancelado;
        break;
    case 110:
        r.cSitDFe = TSituacaoDFe::snDenegado;
        break;
    case 132:
        r.cSitDFe = TSituacaoDFe::snEncerrado;
        break;
    default:
        break;
    }
    item.XML = comDeclaracao(raiz);
}

// A whole event with its answer (procEventoNFe, procEventoCTe).
void lerEventoAutorizado(const No& raiz, const QString& tagChave, const QString& F,
                         TdocZipCollectionItem& item) {
    // Both spellings are accepted: evento, or the tag with the type added, such as eventoCTe.
    const No evento =
        filho(raiz, "evento") ? filho(raiz, "evento") : filho(raiz, QStringLiteral("evento") + F);
    TprocEvento& p = item.procEvento;
    bool ok = false;
    // Without an event node, item.XML and the Id stay empty. The answer part below is still read,
    // but for the procEvento schemas arquivo then refuses the empty Id and lerLote records the
    // error.
    if (evento) {
        item.XML = comDeclaracao(raiz);
        const No inf = filho(evento, "infEvento");
        p.Id = inf.attribute(QStringLiteral("Id")).trimmed();
        p.tpAmb = ambiente(inf);
        p.CNPJ = cnpjcpf(inf);
        p.chDFe = t(inf, tagChave);
        p.dhEvento = dh(inf, "dhEvento");
        p.tpEvento = dfeConversao::StrToTpEventoDFe(ok, t(inf, "tpEvento"), F);
        p.nSeqEvento = i(inf, "nSeqEvento");
        p.verEvento = t(inf, "verEvento");
        if (const No det = filho(inf, "detEvento")) {
            TprocEvento_DetEvento& d = p.DetEvento;
            d.Versao = det.attribute(QStringLiteral("versao")).trimmed();
            d.nProt = t(det, "nProt");
            d.xJust = t(det, "xJust");
            d.xCorrecao = t(det, "xCorrecao");
            d.DescEvento = t(det, "descEvento");
            d.tpAutor = i(det, "tpAutor");
            d.verAplic = t(det, "verAplic");
            if (const No cte = filho(det, "CTe")) {
                d.CTe.chCTe = t(cte, "chCTe");
                d.CTe.modal = dfeConversao::StrToTpModal(ok, t(cte, "modal"));
                d.CTe.dhEmi = dh(cte, "dhEmi");
                d.CTe.nProt = t(cte, "nProt");
                d.CTe.dhRecbto = dh(cte, "dhRecbto");
            }
            if (const No em = filho(det, "emit")) {
                d.Emit.CNPJ = t(em, "CNPJ");
                d.Emit.IE = t(em, "IE");
                d.Emit.xNome = t(em, "xNome");
            }
            d.itensAverbados.Clear();
            // The tag repeats, with one list entry per occurrence. New() returns a reference into
            // a deque, which stays valid while further entries are appended.
            for (const No& av : det.childNodes(QStringLiteral("itensAverbados"))) {
                TitensAverbadosCollectionItem& a = d.itensAverbados.New();
                a.dhEmbarque = dh(av, "dhEmbarque");
                a.dhAverbacao = dh(av, "dhAverbacao");
                a.nDue = t(av, "nDue");
                a.nItem = i(av, "nItem");
                a.nItemDue = i(av, "nItemDue");
                a.qItem = valor(av, "qItem");
                a.motAlteracao = i(av, "motAlteracao");
            }
        }
    }
    // Both spellings of the answer tag are tried. If a document carried both, the second would
    // overwrite the first.
    for (const QString& nomeRet : {QStringLiteral("retEvento"), QStringLiteral("retEvento") + F}) {
        const No inf = filho(filho(raiz, nomeRet), "infEvento");
        if (!inf)
            continue;
        TprocEvento_RetInfEvento& r = p.RetInfEvento;
        r.Id = inf.attribute(QStringLiteral("Id")).trimmed();
        r.tpAmb = ambiente(inf);
        r.verAplic = t(inf, "verAplic");
        r.cOrgao = i(inf, "cOrgao");
        r.cStat = i(inf, "cStat");
        r.xMotivo = t(inf, "xMotivo");
        r.chDFe = t(inf, tagChave);
        r.tpEvento = dfeConversao::StrToTpEventoDFe(ok, t(inf, "tpEvento"), F);
        r.xEvento = t(inf, "xEvento");
        r.nSeqEvento = i(inf, "nSeqEvento");
        r.CNPJDest = t(inf, "CNPJDest");
        r.dhRegEvento = dh(inf, "dhRegEvento");
        r.nProt = t(inf, "nProt");
    }
}

} // namespace

// ---- Request

TDistDFeInt::TDistDFeInt(const QString& versao, const QString& nameSpace, const QString& tagGrupoMsg,
                         const QString& tagconsChDFe, const QString& tagchDFe, bool gerarcUFAutor)
    : m_versao(versao), m_nameSpace(nameSpace), m_tagGrupoMsg(tagGrupoMsg), m_tagconsChDFe(tagconsChDFe),
      m_tagchDFe(tagchDFe), m_gerarcUFAutor(gerarcUFAutor) {}

QString TDistDFeInt::GerarXML() {
    QString x;
    // An empty group name means no wrapper. The closing tag at the end tests the same condition,
    // so the two must change together.
    if (!m_tagGrupoMsg.isEmpty())
        x += QLatin1Char('<') + m_tagGrupoMsg + QLatin1Char('>');
    x += QStringLiteral("<distDFeInt ") + m_nameSpace + QStringLiteral(" versao=\"") + m_versao +
         QStringLiteral("\">");
    x += QStringLiteral("<tpAmb>") + dfeConversao::TpAmbToStr(tpAmb) + QStringLiteral("</tpAmb>");
    // cUFAutor is written only if the constructor asked for it and a positive code was set.
    if (m_gerarcUFAutor && cUFAutor > 0)
        x += QStringLiteral("<cUFAutor>%1</cUFAutor>").arg(cUFAutor);

    // The cleaned value is stored back in the public member, so the caller sees it changed after
    // the call. Punctuation has to go first, since the length decides the tag: "123.456.789-09" is
    // 14 characters as typed but 11 once cleaned, and so goes out as CPF.
    CNPJCPF = OrtaUtil::OnlyAlphaNum(CNPJCPF.trimmed());
    const qsizetype n = CNPJCPF.size();
    if (n == 0)
        x += QStringLiteral("<CPF></CPF>");
    else if (n <= 11)
        x += QStringLiteral("<CPF>") + OrtaUtil::PadLeft(CNPJCPF, 11) + QStringLiteral("</CPF>");
    else
        x += QStringLiteral("<CNPJ>") + OrtaUtil::PadLeft(CNPJCPF, 14).left(14) + QStringLiteral("</CNPJ>");

    // Just one query is sent, in this priority: a single NSU, then the access key, then everything
    // after ultNSU. A leftover NSU therefore hides a key, and callers reusing the object must
    // clear the fields they don't mean.
    if (!NSU.isEmpty())
        x += QStringLiteral("<consNSU><NSU>") + nsu15(NSU) + QStringLiteral("</NSU></consNSU>");
    else if (!Chave.isEmpty())
        x += QStringLiteral("<%1><%2>%3</%2></%1>").arg(m_tagconsChDFe, m_tagchDFe, escapar(Chave));
    else
        x += QStringLiteral("<distNSU><ultNSU>") + nsu15(ultNSU) + QStringLiteral("</ultNSU></distNSU>");

    x += QStringLiteral("</distDFeInt>");
    if (!m_tagGrupoMsg.isEmpty())
        x += QStringLiteral("</") + m_tagGrupoMsg + QLatin1Char('>');
    return x;
}

// ---- Answer

TRetDistDFeInt::TRetDistDFeInt(TOrtaDFe* owner, const QString& tpDFe) : m_owner(owner), m_tpDFe(tpDFe) {}

// Picks the decompressor from the leading bytes of the decoded data, not from anything the service
// declares.
QByteArray TRetDistDFeInt::Descompactar(const QString& base64, qsizetype limite) {
    limite = std::min(limite, kTamanhoMaximoDocumento);
    // The strict option rejects any character outside the Base64 alphabet, line breaks included,
    // which is why lerLote trims the content first.
    const QByteArray::FromBase64Result r =
        QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        throw EOrtaException(QStringLiteral("Conteúdo Base64 inválido no documento distribuído"));
    const QByteArray& b = *r;
    // 1F 8B 08 is the gzip signature with the deflate method; adding 16 to the window bits makes
    // zlib expect a gzip wrapper. 78 9C is the usual start of a zlib stream, read with plain 15.
    if (b.startsWith("\x1F\x8B\x08"))
        return inflar(b, 15 + 16, limite);
    if (b.startsWith("\x78\x9C"))
        return inflar(b, 15, limite);
    if (b.startsWith("PK\x03\x04"))
        return primeiroDoZip(b, limite);
    throw EOrtaException(QStringLiteral("Formato de compactação desconhecido no documento distribuído"));
}

// A false result doesn't mean nothing was read: when one item of the batch fails, the header
// fields and the other items are still filled. Callers should look at docZip and each Erro as
// well.
bool TRetDistDFeInt::LerXml() {
    if (XmlRetorno.isEmpty())
        return false;
    try {
        // XML starts as the whole answer, but lerLote replaces it with the text of each item it
        // inflates. After a batch it holds the last one inflated.
        XML = XmlRetorno;
        TOrtaXmlDocument doc;
        doc.loadFromXml(XmlRetorno);
        const No raiz = doc.root();
        if (!raiz)
            return true;
        versao = raiz.attribute(QStringLiteral("versao")).trimmed();
        tpAmb = ambiente(raiz);
        verAplic = t(raiz, "verAplic");
        cStat = i(raiz, "cStat");
        xMotivo = t(raiz, "xMotivo");
        dhResp = dh(raiz, "dhResp");
        ultNSU = t(raiz, "ultNSU");
        maxNSU = t(raiz, "maxNSU");
        if (const No lote = filho(raiz, "loteDistDFeInt"))
            return lerLote(lote);
        return true;
    } catch (...) {
        // Malformed XML or a document type declaration: nothing more is read.
        return false;
    }
}

bool TRetDistDFeInt::lerLote(const No& lote) {
    docZip.Clear();
    bool todos = true;
    qsizetype inflado = 0; // of the whole answer, against kTamanhoMaximoResposta
    for (const No& zip : lote.childNodes(QStringLiteral("docZip"))) {
        TdocZipCollectionItem& item = docZip.New();
        // Read before the try block, so the NSU survives whatever fails afterwards.
        item.NSU = zip.attribute(QStringLiteral("NSU")).trimmed();
        try {
            item.schema = dfeConversao::StrToSchemaDFe(zip.attribute(QStringLiteral("schema")).trimmed());
            item.InfZip = zip.content().trimmed();
            // The limit is what is left of the answer's budget. It can't go negative, because no
            // result is larger than the limit it was given. A failed inflation adds nothing to the
            // total, so a smaller item further on may still fit.
            const QByteArray xml = Descompactar(item.InfZip, kTamanhoMaximoResposta - inflado);
            inflado += xml.size();
            XML = QString::fromUtf8(xml);
            lerDocumento(item, xml);
            // The name first: a refused key must not create folders. No name, nothing to save.
            const QString nome = arquivo(item);
            if (!nome.isEmpty())
                item.NomeArq = pasta(item) + QLatin1Char('/') + nome;
        } catch (const std::exception& e) {
            // The item is kept, unread, so that its NSU can be asked for again.
            item.XML.clear();
            // An item is either complete or marked as failed: text and file name are cleared
            // together, so nothing gets saved from a partly handled one. Records already filled by
            // lerDocumento are left in place.
            item.NomeArq.clear();
            item.Erro = ortaga::mensagemDe(e);
            todos = false;
        }
    }
    return todos;
}

// Chooses the reader by the root's name, case included: for "NFe" these are resNFe, nfeProc and
// procEventoNFe. An unknown root fills nothing and raises nothing here; it becomes an error only
// if the schema calls for a key or Id that arquivo then finds empty.
void TRetDistDFeInt::lerDocumento(TdocZipCollectionItem& item, const QByteArray& xml) {
    TOrtaXmlDocument doc;
    doc.loadFromXml(xml);
    const No raiz = doc.root();
    if (!raiz)
        return;
    const QString F = m_tpDFe;
    const QString f = m_tpDFe.toLower();
    const QString tagChave = QStringLiteral("ch") + F;
    const QString nomeRaiz = raiz.name();

    if (nomeRaiz == QStringLiteral("res") + F)
        lerResumoDFe(raiz, tagChave, item);
    else if (nomeRaiz == QLatin1String("resEvento"))
        lerResumoEvento(raiz, tagChave, F, item);
    else if (nomeRaiz == f + QStringLiteral("Proc") || nomeRaiz == f + QStringLiteral("OSProc") ||
             nomeRaiz == f + QStringLiteral("SimpProc") || nomeRaiz == QLatin1String("GTVeProc"))
        lerDocumentoAutorizado(raiz, F, item);
    else if (nomeRaiz == QStringLiteral("procEvento") + F)
        lerEventoAutorizado(raiz, tagChave, F, item);
}

// Must be called after lerDocumento, because the folder depends on the issuer and the dates read
// there. The schemas answered with an empty folder also get no name from arquivo, so lerLote never
// asks for theirs.
QString TRetDistDFeInt::pasta(const TdocZipCollectionItem& item) const {
    if (!m_owner)
        return QString();
    TArquivosConf& a = m_owner->Configuracoes().Arquivos();
    switch (item.schema) {
    case TSchemaDFe::schresEvento:
        return a.GetPathDownloadEvento(item.resEvento.tpEvento, item.resDFe.xNome, item.resEvento.CNPJCPF,
                                       item.resDFe.IE, item.resEvento.dhEvento);
    case TSchemaDFe::schprocEventoNFe:
    case TSchemaDFe::schprocEventoCTe:
    case TSchemaDFe::schprocEventoMDFe:
        return a.GetPathDownloadEvento(item.procEvento.tpEvento, item.resDFe.xNome, item.procEvento.CNPJ,
                                       item.resDFe.IE, item.procEvento.dhEvento);
    case TSchemaDFe::schresCTe:
    case TSchemaDFe::schresMDFe:
    case TSchemaDFe::schresBPe:
    case TSchemaDFe::schprocBPe:
    case TSchemaDFe::schprocEventoBPe:
        return QString();
    default:
        return a.GetPathDownload(item.resDFe.xNome, item.resDFe.CNPJCPF, item.resDFe.IE, item.resDFe.dhEmi);
    }
}

// The suffix keeps the summary, the full document and the events of one key in separate files.
// Throws when the key or event Id has the wrong form.
QString TRetDistDFeInt::arquivo(const TdocZipCollectionItem& item) const {
    const QString chave = item.resDFe.chDFe;
    switch (item.schema) {
    case TSchemaDFe::schresNFe:
        return chaveSegura(chave) + QStringLiteral("-resNFe.xml");
    case TSchemaDFe::schresEvento:
        // A summary has no event Id, so the name is composed of event type, key and sequence
        // number, the last padded to two characters, and then reduced to digits.
        return OrtaUtil::OnlyNumber(dfeConversao::TpEventoToStr(item.resEvento.tpEvento) +
                                    item.resEvento.chDFe +
                                    OrtaUtil::PadLeft(QString::number(item.resEvento.nSeqEvento), 2)) +
               QStringLiteral("-resEventoNFe.xml");
    case TSchemaDFe::schprocNFe:
        return chaveSegura(chave) + QStringLiteral("-nfe.xml");
    case TSchemaDFe::schprocEventoNFe:
        return idEventoSeguro(item.procEvento.Id) + QStringLiteral("-procEventoNFe.xml");
    case TSchemaDFe::schprocCTe:
    case TSchemaDFe::schprocCTeOS:
    case TSchemaDFe::schprocGTVe:
    case TSchemaDFe::schprocCTeSimp:
        return chaveSegura(chave) + QStringLiteral("-cte.xml");
    case TSchemaDFe::schprocEventoCTe:
        return idEventoSeguro(item.procEvento.Id) + QStringLiteral("-procEventoCTe.xml");
    case TSchemaDFe::schprocMDFe:
        return chaveSegura(chave) + QStringLiteral("-mdfe.xml");
    case TSchemaDFe::schprocEventoMDFe:
        return idEventoSeguro(item.procEvento.Id) + QStringLiteral("-procEventoMDFe.xml");
    // An empty name is no failure: lerLote keeps the item as read and leaves NomeArq empty.
    default:
        return QString();
    }
}

} // namespace ortaga::fiscal::dfe
