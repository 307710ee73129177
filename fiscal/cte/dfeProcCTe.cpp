/*
 * Joins a CT-e and its authorisation protocol into one envelope by cutting and concatenating text,
 * without parsing and rewriting the document. GerarXML is the entry: when XML_CTe and XML_prot are
 * both empty it calls reunirPartes, which reads the files and takes the protocol from a receipt
 * reply, a status reply or the object's own fields. Gerador.ListaDeAlertas is both the error
 * report and the control signal, since an alert raised before the envelope stops the build. chCTe
 * has to be set before the protocol is sought, because the receipt search compares with it and the
 * protocol built from fields writes it.
 */
#include "dfeProcCTe.h"

#include "DFeDataHora.h"
#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"
#include "xml/OrtaDFeConversao.h"
#include "xml/OrtaXmlReader.h"

#include <QFile>

namespace ortaga::fiscal::cte {

namespace {

// The text after the first `inicio` up to the next `fim`; empty when either is missing.
QString entre(const QString& texto, const QString& inicio, const QString& fim) {
    // With texto "<a>5</a>", inicio "<a>" and fim "</a>" the cut starts at 3 and gives "5". The
    // search for fim starts after inicio, so an earlier fim is not taken.
    const qsizetype a = texto.indexOf(inicio);
    if (a < 0)
        return {};
    const qsizetype de = a + inicio.size();
    const qsizetype b = texto.indexOf(fim, de);
    return b < 0 ? QString() : texto.mid(de, b - de);
}

// The element `tag` with the content it has in `fonte` (empty when `fonte` has none).
QString preenchida(const QString& tag, const QString& fonte) {
    // The opening tag is matched together with its ">", so an element carrying attributes counts
    // as absent. The content is already XML text and is copied as it stands; escaping it again
    // would turn "&amp;" into "&amp;amp;".
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    return abre + entre(fonte, abre, fecha) + fecha;
}

// For values that come from fields as plain text, hence the escaping that preenchida leaves out.
QString elemento(const QString& tag, const QString& valor) {
    return QLatin1Char('<') + tag + QLatin1Char('>') + OrtaUtil::EscapeXml(valor) + QStringLiteral("</") +
           tag + QLatin1Char('>');
}

// Gives the key without its "CTe" prefix, from the first Id attribute that has it. No such
// attribute gives an empty key, which reunirPartes reports.
QString chaveDoCTe(const QString& xml) {
    return entre(xml, QStringLiteral("Id=\"CTe"), QStringLiteral("\""));
}

// A file that cannot be opened and an empty one both give empty text.
QString lerTexto(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

bool TProcCTe::GerarXML() {
    // The tests below read an empty list as success, so alerts left by an earlier call would block
    // this one.
    Gerador.ListaDeAlertas.clear();
    // The files are read only when the caller gave neither part. The gathered parts stay in
    // XML_CTe and XML_prot, so a second call on the same object works from them and not from the
    // paths.
    if (XML_CTe.isEmpty() && XML_prot.isEmpty())
        reunirPartes();
    // Skipped when gathering has already raised an alert, so one lack is not reported twice.
    if (Gerador.ListaDeAlertas.isEmpty()) {
        // One part alone is no processed document.
        if (XML_CTe.isEmpty())
            Gerador.wAlerta(QStringLiteral("XR04"), QStringLiteral("CTe"), QStringLiteral("CTe"),
                            QStringLiteral("Nenhum valor informado"));
        if (XML_prot.isEmpty())
            Gerador.wAlerta(QStringLiteral("XR01"), QStringLiteral("PROTOCOLO/CTe"),
                            QStringLiteral("Protocolo de autorização"),
                            QStringLiteral("Nenhum valor informado"));
    }
    if (!Gerador.ListaDeAlertas.isEmpty())
        return false;

    // Read again from the document, because XML_CTe may have come straight from the caller.
    chCTe = chaveDoCTe(XML_CTe);
    bool numerico = false;
    int modelo = OrtaDFeUtil::ExtrairModeloChaveAcesso(chCTe).toInt(&numerico);
    if (!numerico)
        modelo = 57;
    QString doc, envelope;
    // Models 64 and 67 settle the envelope by themselves. For the others the document element
    // decides: "<CTe xmlns" needs the attribute right after the name, so "<CTeSimp xmlns" does not
    // match it and falls to the last branch.
    if (modelo == 64) {
        doc = QStringLiteral("GTVe");
        envelope = QStringLiteral("GTVeProc");
    } else if (modelo == 67) {
        doc = QStringLiteral("CTeOS");
        envelope = QStringLiteral("cteOSProc");
    } else if (!entre(XML_CTe, QStringLiteral("<CTe xmlns"), QStringLiteral("</CTe>")).isEmpty()) {
        doc = QStringLiteral("CTe");
        envelope = QStringLiteral("cteProc");
    } else {
        doc = QStringLiteral("CTeSimp");
        envelope = QStringLiteral("cteSimpProc");
    }
    const QString inicio = QLatin1Char('<') + doc + QStringLiteral(" xmlns");
    const QString fim = QStringLiteral("</") + doc + QLatin1Char('>');
    // corpo starts inside the opening tag, right after "xmlns", and stops before the closing tag.
    // Writing inicio + corpo + fim therefore restores the whole element and drops what stood
    // around it, such as an XML declaration.
    const QString corpo = entre(XML_CTe, inicio, fim);
    if (corpo.isEmpty()) {
        // An envelope without its document would pass for an authorised CT-e.
        Gerador.wAlerta(QStringLiteral("XR04"), doc, doc,
                        QStringLiteral("Elemento %1 não encontrado no documento").arg(doc));
        return false;
    }

    Gerador.ArquivoFormatoXML.clear();
    Gerador.wGrupo(QStringLiteral("?xml version=\"1.0\" encoding=\"UTF-8\"?"), QString(), false);
    Gerador.wGrupo(envelope +
                   QStringLiteral(" versao=\"%1\" xmlns=\"%2\"").arg(Versao, QLatin1String(kNamespaceCTe)));
    Gerador.wTexto(inicio + corpo + fim);
    Gerador.wTexto(XML_prot);
    Gerador.wGrupo(QLatin1Char('/') + envelope);
    return Gerador.ListaDeAlertas.isEmpty();
}

void TProcCTe::reunirPartes() {
    QString textoCTe;
    if (QFile::exists(PathCTe))
        textoCTe = lerTexto(PathCTe);
    else
        Gerador.wAlerta(QStringLiteral("XR04"), QStringLiteral("CTe"), QStringLiteral("CTe"),
                        QStringLiteral("Arquivo não encontrado"));
    // Must come before the protocol is gathered: protocoloDoRecibo searches by this key and
    // protocoloDosCampos writes it.
    chCTe = chaveDoCTe(textoCTe);
    if (chCTe.trimmed().isEmpty())
        Gerador.wAlerta(QStringLiteral("XR01"), QStringLiteral("ID/CTe"),
                        QStringLiteral("Numero da chave do CTe"), QStringLiteral("Nenhum valor informado"));

    // Neither path uses the fields, and one path uses that file. With both paths set no source is
    // chosen, the protocol stays empty and GerarXML raises XR01 for it.
    const bool comRecibo = !PathRetConsReciCTe.isEmpty();
    const bool comSituacao = !PathRetConsSitCTe.isEmpty();
    QString protocolo;
    if (!comRecibo && !comSituacao) {
        // The protocol comes from the fields; the caller's nProt is kept. Without the authority's number
        // and status there is no protocol to write (the schema refuses an empty one).
        if (!chCTe.isEmpty() || !nProt.isEmpty()) {
            if (nProt.trimmed().isEmpty())
                Gerador.wAlerta(QStringLiteral("XR01"), QStringLiteral("PROTOCOLO/CTe"),
                                QStringLiteral("Numero do protocolo"),
                                QStringLiteral("Nenhum valor informado"));
            if (cStat <= 0)
                Gerador.wAlerta(QStringLiteral("XR01"), QStringLiteral("cStat"),
                                QStringLiteral("Código do status da resposta"),
                                QStringLiteral("Nenhum valor informado"));
            if (!nProt.trimmed().isEmpty() && cStat > 0)
                protocolo = protocoloDosCampos();
        } else
            Gerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("RECIBO/SITUAÇÃO"),
                            QStringLiteral("RECIBO/SITUAÇÃO"), QStringLiteral("Arquivo não encontrado"));
    } else if (comRecibo && !comSituacao) {
        protocolo = protocoloDoRecibo();
    } else if (comSituacao && !comRecibo) {
        protocolo = protocoloDaSituacao();
    }
    XML_CTe = textoCTe;
    XML_prot = protocolo;
}

QString TProcCTe::protocoloDoRecibo() {
    if (!QFile::exists(PathRetConsReciCTe)) {
        Gerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("PROTOCOLO"), QStringLiteral("PROTOCOLO"),
                        QStringLiteral("Arquivo não encontrado"));
        return {};
    }
    TLeitor leitor;
    leitor.CarregarArquivo(PathRetConsReciCTe);
    for (int i = 1;; ++i) {
        // i counts the protCTe elements from 1, and an empty answer means there are no more.
        const QString prot = leitor.rExtrai(1, QStringLiteral("protCTe"), QString(), i);
        if (prot.isEmpty())
            return {};
        QString numero;
        if (leitor.rCampo(TOrtaTipoCampo::tcStr, QStringLiteral("chCTe")).toString() == chCTe)
            numero = leitor.rCampo(TOrtaTipoCampo::tcStr, QStringLiteral("nProt")).toString();
        // A receipt may answer for several documents, so only the protocol with this key and a
        // number is accepted. The ones passed over leave alerts: a match on the third element
        // clears the two raised before it. When nothing matches, the alerts stay and make GerarXML
        // fail.
        if (!numero.trimmed().isEmpty()) {
            nProt = numero;
            Gerador.ListaDeAlertas.clear();
            return prot;
        }
        Gerador.wAlerta(QStringLiteral("XR01"), QStringLiteral("PROTOCOLO/CTe"),
                        QStringLiteral("Numero do protocolo"), QStringLiteral("Nenhum valor informado"));
    }
}

QString TProcCTe::protocoloDaSituacao() {
    if (!QFile::exists(PathRetConsSitCTe)) {
        Gerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("SITUAÇÃO"), QStringLiteral("SITUAÇÃO"),
                        QStringLiteral("Arquivo não encontrado"));
        return {};
    }
    const QString texto = lerTexto(PathRetConsSitCTe);
    const QString status = entre(texto, QStringLiteral("<cStat>"), QStringLiteral("</cStat>")).trimmed();
    QString fonte;
    // For a cancelled CT-e the cancellation data is preferred; when that element is missing, the
    // authorisation data is used as for other statuses.
    if (status == QLatin1String("101"))
        fonte = entre(texto, QStringLiteral("<infCanc"), QStringLiteral("</infCanc>"));
    if (fonte.isEmpty())
        fonte = entre(texto, QStringLiteral("<infProt"), QStringLiteral("</infProt>"));
    // fonte begins right after the element name, so its attributes are still in the text. The
    // closing pattern includes ">", so Id is found as the last attribute.
    const QString id = entre(fonte, QStringLiteral("Id=\""), QStringLiteral("\">"));
    QString r = QStringLiteral("<protCTe versao=\"%1\">").arg(Versao) +
                (id.isEmpty() ? QStringLiteral("<infProt>") : QStringLiteral("<infProt Id=\"%1\">").arg(id));
    // Same elements in the same order as protocoloDosCampos writes; one missing in fonte is
    // written empty.
    for (const char* tag : {"tpAmb", "verAplic", "chCTe", "dhRecbto", "nProt", "digVal", "cStat", "xMotivo"})
        r += preenchida(QLatin1String(tag), fonte);
    r += QStringLiteral("</infProt>");
    if (!entre(fonte, QStringLiteral("<cMsg>"), QStringLiteral("</cMsg>")).isEmpty())
        r += QStringLiteral("<infFisco>") + preenchida(QStringLiteral("cMsg"), fonte) +
             preenchida(QStringLiteral("xMsg"), fonte) + QStringLiteral("</infFisco>");
    return r + QStringLiteral("</protCTe>");
}

QString TProcCTe::protocoloDosCampos() const {
    // Called once nProt and cStat have been checked, so neither is blank here.
    QString r = QStringLiteral("<protCTe versao=\"%1\">").arg(OrtaUtil::EscapeXml(Versao));
    r += Id.isEmpty() ? QStringLiteral("<infProt>")
                      : QStringLiteral("<infProt Id=\"%1\">").arg(OrtaUtil::EscapeXml(Id));
    r += elemento(QStringLiteral("tpAmb"), OrtaDFe::Conversao::TipoAmbienteToStr(tpAmb));
    r += elemento(QStringLiteral("verAplic"), verAplic);
    r += elemento(QStringLiteral("chCTe"), chCTe);
    r += elemento(QStringLiteral("dhRecbto"), DataHoraDFe::Formatar(dhRecbto));
    r += elemento(QStringLiteral("nProt"), nProt);
    r += elemento(QStringLiteral("digVal"), digVal);
    r += elemento(QStringLiteral("cStat"), QString::number(cStat));
    r += elemento(QStringLiteral("xMotivo"), xMotivo);
    r += QStringLiteral("</infProt>");
    // Either value brings in the group, and then both elements are written: a text without a code
    // gives cMsg 0.
    if (cMsg > 0 || !xMsg.isEmpty())
        r += QStringLiteral("<infFisco>") + elemento(QStringLiteral("cMsg"), QString::number(cMsg)) +
             elemento(QStringLiteral("xMsg"), xMsg) + QStringLiteral("</infFisco>");
    return r + QStringLiteral("</protCTe>");
}

} // namespace ortaga::fiscal::cte
