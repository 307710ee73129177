/*
 * Turns the text of an XML file into NotaFornecedor records and judges those records.
 * lerNotasFornecedor parses the text, procurar walks the tree to the notes, and lerNota copies the
 * fields and works out the signature and certificate results while the tree still exists. The
 * verificar functions read nothing but the stored fields, so reading has to come first, and they
 * return the message of the first failing check or an empty string. A malformed number or a
 * missing infNFe raises Erro, while a bad signature is merely recorded for the checks to refuse.
 */
#include "NotaFornecedor.h"

#include "CadeiaICPBrasil.h"
#include "DFeSSL.h"
#include "Erro.h"
#include "Programa.h"
#include "xml/OrtaXmlDom.h"

#include <libxml/tree.h>

namespace ortaga::compras {

namespace {

using fiscal::TOrtaXmlNode;

// A null node, a missing child and an empty child all come out as an empty string, so callers can
// pass on the result of a childByName untested.
QString t(const TOrtaXmlNode& no, const char* tag) {
    if (!no)
        return QString();
    const TOrtaXmlNode f = no.childByName(QLatin1String(tag));
    return f ? f.content().trimmed() : QString();
}

// An absent or empty tag gives T's default value, which is how optional amounts are read without a
// test. Text that does not parse raises Erro, and that ends the reading of the whole file, not
// just of this field.
template <typename T> T n(const TOrtaXmlNode& no, const char* tag) {
    const QString v = t(no, tag);
    if (v.isEmpty())
        return T();
    // The layout writes numbers with a point and no thousands separator.
    if (v.contains(QLatin1Char(',')))
        throw Erro(QStringLiteral("Valor inválido em %1: %2").arg(QLatin1String(tag), v.left(30)));
    const auto r = T::parse(v);
    if (!r)
        throw Erro(QStringLiteral("Valor inválido em %1: %2").arg(QLatin1String(tag), v.left(30)));
    return *r;
}

// The first ten characters are the date part, so a value with time and zone and a plain date both
// read. Unreadable text gives an invalid QDate instead of an error.
QDate data(const QString& texto) {
    return QDate::fromString(texto.left(10), Qt::ISODate);
}

// The time of a "AAAA-MM-DDThh:mm:ssTZD" value; null when there is none.
QTime hora(const QString& texto) {
    // Ten characters of date and the "T" put the time at offset 11, and its eight characters end
    // at 19, hence the length test. The zone is dropped, so the hour stays as the issuer wrote it.
    return texto.size() >= 19 ? QTime::fromString(texto.mid(11, 8), QStringLiteral("HH:mm:ss")) : QTime();
}

// The first child element of `no` whose name is one of the group's variants (ICMS00, ICMSSN102 ...).
TOrtaXmlNode grupo(const TOrtaXmlNode& no) {
    // The variant's name is not looked at, so this suits groups that hold a single variant
    // element, as ICMS, PIS and COFINS do. IPI has other elements beside its variant and is read
    // by name in lerItem.
    const QList<TOrtaXmlNode> filhos = no ? no.childNodes() : QList<TOrtaXmlNode>();
    return filhos.isEmpty() ? TOrtaXmlNode() : filhos.first();
}

ItemNota lerItem(const TOrtaXmlNode& det) {
    ItemNota i;
    i.nItem = det.attribute(QStringLiteral("nItem")).toInt();
    const TOrtaXmlNode prod = det.childByName(QStringLiteral("prod"));
    i.cProd = t(prod, "cProd");
    i.cEAN = t(prod, "cEAN");
    i.xProd = t(prod, "xProd");
    i.NCM = t(prod, "NCM");
    i.CEST = t(prod, "CEST");
    i.CFOP = t(prod, "CFOP");
    i.uCom = t(prod, "uCom");
    i.qCom = n<Quantidade4>(prod, "qCom");
    i.vUnCom = n<Preco10>(prod, "vUnCom");
    i.vProd = n<Currency>(prod, "vProd");
    i.vFrete = n<Currency>(prod, "vFrete");
    i.vSeg = n<Currency>(prod, "vSeg");
    i.vOutro = n<Currency>(prod, "vOutro");
    i.vDesc = n<Currency>(prod, "vDesc");
    const TOrtaXmlNode imposto = det.childByName(QStringLiteral("imposto"));
    const TOrtaXmlNode icms = grupo(imposto ? imposto.childByName(QStringLiteral("ICMS")) : TOrtaXmlNode());
    i.orig = t(icms, "orig");
    // A group carries either CST or CSOSN, depending on the issuer's tax regime; the one it lacks
    // stays empty, as the amounts it lacks stay zero.
    i.CST = t(icms, "CST");
    i.CSOSN = t(icms, "CSOSN");
    i.vBC = n<Currency>(icms, "vBC");
    i.pICMS = n<Currency>(icms, "pICMS");
    i.vICMS = n<Currency>(icms, "vICMS");
    i.pRedBC = n<Currency>(icms, "pRedBC");
    i.vBCST = n<Currency>(icms, "vBCST");
    i.pICMSST = n<Currency>(icms, "pICMSST");
    i.vICMSST = n<Currency>(icms, "vICMSST");
    if (imposto) {
        const TOrtaXmlNode ipi = imposto.childByName(QStringLiteral("IPI"));
        const TOrtaXmlNode ipiTrib = ipi ? ipi.childByName(QStringLiteral("IPITrib")) : TOrtaXmlNode();
        const TOrtaXmlNode ipiNT = ipi ? ipi.childByName(QStringLiteral("IPINT")) : TOrtaXmlNode();
        // A taxed item has its CST in IPITrib, an untaxed one in IPINT. In the second case ipiTrib
        // is null and the three amounts below come out as zero.
        i.cstIpi = ipiTrib ? t(ipiTrib, "CST") : t(ipiNT, "CST");
        i.vBCIpi = n<Currency>(ipiTrib, "vBC");
        i.pIPI = n<Currency>(ipiTrib, "pIPI");
        i.vIPI = n<Currency>(ipiTrib, "vIPI");
        // A variant without base and rate, such as PISNT, still gives its CST and leaves the
        // amounts at zero.
        const TOrtaXmlNode pis = grupo(imposto.childByName(QStringLiteral("PIS")));
        i.cstPis = t(pis, "CST");
        i.vBCPis = n<Currency>(pis, "vBC");
        i.pPIS = n<Currency>(pis, "pPIS");
        i.vPIS = n<Currency>(pis, "vPIS");
        const TOrtaXmlNode cof = grupo(imposto.childByName(QStringLiteral("COFINS")));
        i.cstCofins = t(cof, "CST");
        i.vBCCofins = n<Currency>(cof, "vBC");
        i.pCOFINS = n<Currency>(cof, "pCOFINS");
        i.vCOFINS = n<Currency>(cof, "vCOFINS");
    }
    return i;
}

// `prot` may be null, for an NFe found without its envelope: the protocol fields then keep their
// defaults, and the verificar checks later refuse the note as not authorised.
NotaFornecedor lerNota(const TOrtaXmlNode& nfe, const TOrtaXmlNode& prot, const QString& autoridades) {
    NotaFornecedor r;
    const TOrtaXmlNode inf = nfe.childByName(QStringLiteral("infNFe"));
    if (!inf)
        throw Erro(QStringLiteral("Arquivo não contém uma NFe válida!"));
    r.id = inf.attribute(QStringLiteral("Id"));
    r.versao = inf.attribute(QStringLiteral("versao"));
    const TOrtaXmlNode ide = inf.childByName(QStringLiteral("ide"));
    r.mod = t(ide, "mod").toInt();
    r.tpAmb = t(ide, "tpAmb").toInt();
    r.serie = t(ide, "serie");
    r.nNF = t(ide, "nNF");
    // dEmi, a date without time, is the fallback for older layouts; hEmi is then null.
    r.dhEmi = data(t(ide, "dhEmi").isEmpty() ? t(ide, "dEmi") : t(ide, "dhEmi"));
    // Kept as a full moment, zone included, because the certificate is judged at the time of issue
    // and not at the time of reading. It comes from dhEmi alone, so a note with just dEmi leaves
    // it invalid.
    const QDateTime emitida = QDateTime::fromString(t(ide, "dhEmi"), Qt::ISODate);
    r.hEmi = hora(t(ide, "dhEmi"));
    r.hSaiEnt = hora(t(ide, "dhSaiEnt"));
    const TOrtaXmlNode emitente = inf.childByName(QStringLiteral("emit"));
    // The issuer may be a company or a person: the CNPJ is taken first and the CPF only when there
    // is none. The recipient below follows the same rule.
    r.emitCnpjCpf = t(emitente, "CNPJ").isEmpty() ? t(emitente, "CPF") : t(emitente, "CNPJ");
    r.xNome = t(emitente, "xNome");
    r.xFant = t(emitente, "xFant");
    r.IE = t(emitente, "IE");
    r.CRT = t(emitente, "CRT").toInt();
    const TOrtaXmlNode ender = emitente ? emitente.childByName(QStringLiteral("enderEmit")) : TOrtaXmlNode();
    r.xLgr = t(ender, "xLgr");
    r.nro = t(ender, "nro");
    r.xBairro = t(ender, "xBairro");
    r.xMun = t(ender, "xMun");
    r.cMun = t(ender, "cMun");
    r.UF = t(ender, "UF");
    r.CEP = t(ender, "CEP");
    r.fone = t(ender, "fone");
    const TOrtaXmlNode dest = inf.childByName(QStringLiteral("dest"));
    r.destCnpjCpf = t(dest, "CNPJ").isEmpty() ? t(dest, "CPF") : t(dest, "CNPJ");
    r.destXNome = t(dest, "xNome");
    r.destIE = t(dest, "IE");
    const TOrtaXmlNode enderDest = dest ? dest.childByName(QStringLiteral("enderDest")) : TOrtaXmlNode();
    r.destXLgr = t(enderDest, "xLgr");
    r.destNro = t(enderDest, "nro");
    r.destXBairro = t(enderDest, "xBairro");
    r.destXMun = t(enderDest, "xMun");
    r.destCMun = t(enderDest, "cMun");
    r.destUF = t(enderDest, "UF");
    r.destCEP = t(enderDest, "CEP");
    r.destFone = t(enderDest, "fone");
    const TOrtaXmlNode total = inf.childByName(QStringLiteral("total"));
    const TOrtaXmlNode tot = total ? total.childByName(QStringLiteral("ICMSTot")) : TOrtaXmlNode();
    r.vBC = n<Currency>(tot, "vBC");
    r.vICMS = n<Currency>(tot, "vICMS");
    r.vBCST = n<Currency>(tot, "vBCST");
    r.vST = n<Currency>(tot, "vST");
    r.vProd = n<Currency>(tot, "vProd");
    r.vFrete = n<Currency>(tot, "vFrete");
    r.vSeg = n<Currency>(tot, "vSeg");
    r.vDesc = n<Currency>(tot, "vDesc");
    r.vIPI = n<Currency>(tot, "vIPI");
    r.vPIS = n<Currency>(tot, "vPIS");
    r.vCOFINS = n<Currency>(tot, "vCOFINS");
    r.vOutro = n<Currency>(tot, "vOutro");
    r.vNF = n<Currency>(tot, "vNF");
    r.vFCP = n<Currency>(tot, "vFCP");
    for (const TOrtaXmlNode& det : inf.childNodes(QStringLiteral("det")))
        r.itens << lerItem(det);
    // cobr is optional; without it the list of instalments stays empty.
    const TOrtaXmlNode cobr = inf.childByName(QStringLiteral("cobr"));
    if (cobr)
        for (const TOrtaXmlNode& dup : cobr.childNodes(QStringLiteral("dup")))
            r.duplicatas << DuplicataNota{t(dup, "nDup"), data(t(dup, "dVenc")), n<Currency>(dup, "vDup")};
    if (prot) {
        const TOrtaXmlNode infProt = prot.childByName(QStringLiteral("infProt"));
        // The protocol counts as present by its infProt, so an empty protNFe leaves temProtocolo
        // false.
        r.temProtocolo = bool(infProt);
        r.cStat = t(infProt, "cStat").toInt();
        r.chNFe = t(infProt, "chNFe");
        r.digVal = t(infProt, "digVal");
        r.nProt = t(infProt, "nProt");
    }
    const TOrtaXmlNode sig = nfe.childByName(QStringLiteral("Signature"));
    if (sig) {
        // The URI and the digest are kept as written in the signature. verificarAutenticidade
        // later compares them with the note's Id and with the protocol's digest.
        const TOrtaXmlNode ref = sig.findDescendant(QStringLiteral("Reference"));
        r.referencia = ref ? ref.attribute(QStringLiteral("URI")) : QString();
        const TOrtaXmlNode dv = sig.findDescendant(QStringLiteral("DigestValue"));
        r.digestValue = dv ? dv.content().trimmed() : QString();
        fiscal::TDFeSSL ssl;
        ssl.SetSSLCryptLib(fiscal::TSSLCryptLib::cryOpenSSL);
        ssl.SetSSLXmlSignLib(fiscal::TSSLXmlSignLib::xsLibXml2);
        QByteArray certificado;
        // An exception ends as text in erroAssinatura with assinaturaValida still false, so one
        // note with a broken signature does not keep the file's other notes from being read.
        try {
            // In its own document: an NFe that inherits its namespace from the envelope was signed with it.
            r.assinaturaValida =
                ssl.VerificarAssinatura(inf, r.erroAssinatura, &certificado, QStringLiteral("Id"));
        } catch (const std::exception& e) {
            r.erroAssinatura = QString::fromStdString(e.what());
        }
        // The certificate comes out of the signature check, so it is examined only when that check
        // succeeds. Otherwise certificadoIcp stays false and verificarCertificado refuses the
        // note.
        if (r.assinaturaValida) {
            const fiscal::TCertificadoAssinante a =
                fiscal::VerificarCertificadoICPBrasil(certificado, autoridades, emitida);
            r.certificadoIcp = a.Confiavel;
            r.cnpjCertificado = a.CNPJ;
            r.erroCertificado = a.Motivo;
        }
    } else {
        r.erroAssinatura = QStringLiteral("Documento sem assinatura.");
    }
    return r;
}

// The element as a document of its own: a namespace it takes from an element around it is declared on it,
// so that the text is the very document that was signed.
QString textoProprio(const TOrtaXmlNode& no) {
    xmlNodePtr n = no.handle();
    // An element with no element around it has no outer namespace to inherit, so its text can be
    // taken directly.
    if (!n || !n->parent || n->parent->type != XML_ELEMENT_NODE)
        return no.outerXml();
    xmlDocPtr doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    // The copy is recursive, and libxml2 declares on it a namespace that the original found on an
    // outer element.
    xmlNodePtr copia = xmlDocCopyNode(n, doc, 1);
    QString r;
    if (copia) {
        // From here the document owns the copy, and xmlFreeDoc releases both; the text must
        // therefore be taken before that call. Should the copy fail, the element's text as it
        // stands in the file is returned.
        xmlDocSetRootElement(doc, copia);
        r = TOrtaXmlNode(copia).outerXml();
    }
    xmlFreeDoc(doc);
    return r.isEmpty() ? no.outerXml() : r;
}

void procurar(const TOrtaXmlNode& no, QList<NotaFornecedor>& notas, int profundidade,
              const QString& autoridades) {
    // The root is depth 0, so elements down to eight levels below it are looked at; the limit
    // bounds the recursion on deeply nested input.
    if (!no || profundidade > 8)
        return;
    const QString nome = no.name();
    if (nome == QLatin1String("nfeProc") || nome == QLatin1String("procNFe")) {
        const TOrtaXmlNode nfe = no.childByName(QStringLiteral("NFe"));
        if (nfe) {
            NotaFornecedor nota = lerNota(nfe, no.childByName(QStringLiteral("protNFe")), autoridades);
            // The text is that of the whole envelope, so that the protocol stays with the note
            // when the text is stored or read again.
            nota.xml = textoProprio(no);
            notas << nota;
        }
        // Stopping here keeps the NFe inside the envelope from being added a second time, as a
        // bare note without protocol.
        return;
    }
    if (nome == QLatin1String("NFe")) {
        NotaFornecedor nota = lerNota(no, TOrtaXmlNode(), autoridades);
        nota.xml = textoProprio(no);
        notas << nota;
        return;
    }
    for (const TOrtaXmlNode& f : no.childNodes())
        procurar(f, notas, profundidade + 1, autoridades);
}

} // namespace

QString soDigitos(const QString& texto) {
    QString r;
    // isDigit also accepts digits of other scripts, so the test below 128 limits the result to 0
    // to 9: "12.345-6" gives "123456".
    for (const QChar c : texto)
        if (c.isDigit() && c.unicode() < 128)
            r += c;
    return r;
}

QString pastaAutoridadesIcp() {
    return pastaPrograma() + QStringLiteral("/certs/icp-brasil");
}

QList<NotaFornecedor> lerNotasFornecedor(const QByteArray& xml, const QString& pastaAutoridades) {
    // The size is tested before parsing so that a huge file costs no parser memory; the message
    // works out the limit as 20 MB.
    if (xml.size() > kTamanhoMaximoXml)
        throw Erro(QStringLiteral("Arquivo XML grande demais (mais de %1 MB)!")
                       .arg(kTamanhoMaximoXml / (1024 * 1024)));
    fiscal::TOrtaXmlDocument doc;
    try {
        doc.loadFromXml(xml);
    } catch (const std::exception& e) {
        throw Erro(QStringLiteral("Arquivo XML inválido: ") + QString::fromStdString(e.what()));
    }
    QList<NotaFornecedor> notas;
    // Notes are added in document order. An Erro from any one of them leaves this function, so the
    // caller gets the complete list or none of it.
    procurar(doc.root(), notas, 0, pastaAutoridades);
    if (notas.isEmpty())
        throw Erro(QStringLiteral("Arquivo não contém uma NFe válida!"));
    return notas;
}

namespace {

// The protocol, the signature and the issuer must all be this document's: a copy with any of them changed
// proves nothing.
QString verificarAutenticidade(const NotaFornecedor& nota, const ConferenciaNota& c) {
    const QString chave = nota.chave();
    // The protocol names the note by key and by digest, and both must equal what the document
    // carries. An empty digVal is refused separately, since it would equal an empty digestValue.
    // With its "NFe" prefix, a proper Id has 47 characters.
    if (nota.id.left(3) != QLatin1String("NFe") || chave.size() != 44 || nota.chNFe != chave ||
        nota.digVal.isEmpty() || nota.digVal != nota.digestValue)
        return QStringLiteral("O protocolo de autorização não corresponde a esta NFe!");
    // A signature can be valid and yet cover another element, so its URI must be "#" plus the Id
    // of the very infNFe whose fields were read.
    if (!nota.assinaturaValida || nota.referencia != QLatin1Char('#') + nota.id)
        return QStringLiteral("Assinatura digital da NFe inválida!");
    // The key begins with two digits of state and four of year and month, so the issuer's 14
    // digits start at offset 6. An 11-digit CPF is padded with three zeros on the left to match.
    if (soDigitos(nota.emitCnpjCpf).rightJustified(14, QLatin1Char('0')) != chave.mid(6, 14))
        return QStringLiteral("O emitente da NFe não corresponde à chave de acesso!");
    return c.semCertificado ? QString() : verificarCertificado(nota);
}

bool versaoAceita(const NotaFornecedor& nota, const ConferenciaNota& c) {
    return nota.versao == QLatin1String("4.00") || (c.layout310 && nota.versao == QLatin1String("3.10"));
}

} // namespace

QString verificarCertificado(const NotaFornecedor& nota) {
    // Anybody can sign with a key of his own: only a certificate of the ICP-Brasil issued to the issuer
    // ties the file to it.
    if (!nota.certificadoIcp)
        return QStringLiteral("Assinatura digital da NFe não é reconhecida: %1")
            .arg(nota.erroCertificado.isEmpty() ? QStringLiteral("certificado não verificado.")
                                                : nota.erroCertificado);
    const QString emitente = soDigitos(nota.emitCnpjCpf);
    const QString certificado = soDigitos(nota.cnpjCertificado);
    // A CNPJ is compared by its root so that branches can share a certificate: an issuer with root
    // 12345678 and branch 0002 matches a certificate naming branch 0001. A CPF has no root and is
    // compared in full.
    const qsizetype raiz = emitente.size() == 14 ? 8 : emitente.size();
    // Without the test for an empty issuer, two empty numbers would match with a root of length
    // zero. Equal lengths keep a CPF from being matched with the start of a CNPJ.
    if (emitente.isEmpty() || certificado.size() != emitente.size() ||
        certificado.left(raiz) != emitente.left(raiz))
        return QStringLiteral("O certificado que assinou a NFe (%1) não é do emitente %2!")
            .arg(certificado.isEmpty() ? QStringLiteral("sem CNPJ") : certificado, emitente);
    return QString();
}

QString verificarNota(const NotaFornecedor& nota, const QString& cnpjEmpresa, const ConferenciaNota& c) {
    if (nota.mod != 55)
        return QStringLiteral("Modelo da NFe inválido!");
    if (!versaoAceita(nota, c))
        return QStringLiteral("Versão do XML da NFe inválida!");
    // Status 100 is an authorised note and 150 one authorised late; the other statuses,
    // cancellation and denial among them, are refused.
    if (!nota.temProtocolo || (nota.cStat != 100 && nota.cStat != 150))
        return QStringLiteral("NFe não está autorizada!");
    if (nota.tpAmb != 1)
        return QStringLiteral("Ambiente configurado diferente da NFe");
    const QString dest = soDigitos(nota.destCnpjCpf);
    const QString empresa = soDigitos(cnpjEmpresa);
    // Comparing roots accepts a note addressed to another branch of the same company. The length
    // tests keep empty or truncated numbers from matching each other.
    if (dest.size() < 8 || empresa.size() < 8 || dest.left(8) != empresa.left(8))
        return QStringLiteral("CNPJ do destinatário da NFe é diferente do CNPJ da Empresa!");
    // Comes last, so a note of the wrong kind or for another company is reported as such before
    // its signature is questioned.
    return verificarAutenticidade(nota, c);
}

QString verificarNotaEmitida(const NotaFornecedor& nota, const QString& cnpjEmpresa,
                             const ConferenciaNota& c) {
    // Unlike verificarNota, this takes the consumer's model 65 as well as 55, since the company
    // issues both.
    if (nota.mod != 55 && nota.mod != 65)
        return QStringLiteral("Modelo da NFe inválido!");
    if (!versaoAceita(nota, c))
        return QStringLiteral("Versão do XML da NFe inválida!");
    if (!nota.temProtocolo || (nota.cStat != 100 && nota.cStat != 150))
        return QStringLiteral("NFe não está autorizada!");
    // A document of the test environment is no sale: it has no fiscal value.
    if (nota.tpAmb != 1)
        return QStringLiteral("Ambiente configurado diferente da NFe");
    const QString emitente = soDigitos(nota.emitCnpjCpf);
    // Here the whole number must match, not just the root: a sale issued by another branch is
    // refused.
    if (emitente.isEmpty() || emitente != soDigitos(cnpjEmpresa))
        return QStringLiteral("CNPJ do emitente da NFe é diferente do CNPJ da Empresa!");
    return verificarAutenticidade(nota, c);
}

QString cfopEntrada(const QString& cfopSaida) {
    // Each row lists exit codes separated by spaces and the one entry code they become. A leading
    // 5, within the state, turns into 1, and a leading 6, between states, into 2.
    static const struct {
        const char* saidas;
        const char* entrada;
    } tabela[] = {{"5102 5105 5106 5104", "1102"},
                  {"5401 5405 5403", "1403"},
                  {"5910", "1910"},
                  {"5949", "1949"},
                  {"5101", "1102"},
                  {"5655", "1652"},
                  {"5658", "1659"},
                  {"5661", "1661"},
                  {"5920", "1920"},
                  {"5921", "1921"},
                  {"5929", "1102"},
                  {"5904", "1904"},
                  {"5906", "1906"},
                  {"6102", "2102"},
                  {"6403 6404", "2403"},
                  {"6100 6101", "2102"},
                  {"6401", "2403"},
                  {"6910", "2910"},
                  {"6949", "2949"},
                  {"6120", "2102"}};
    const QString c = cfopSaida.trimmed();
    // Splitting the row makes the match one of whole codes: "5405" is found in the second row and
    // gives "1403", while "540" finds nothing.
    for (const auto& l : tabela)
        if (QString::fromLatin1(l.saidas).split(QLatin1Char(' ')).contains(c))
            return QString::fromLatin1(l.entrada);
    return QString();
}

} // namespace ortaga::compras
