/*
 * Asks the national environment for the documents and events of a taxpayer and files what comes
 * back. The request is built from the public query fields; the answer is parsed into
 * retDistDFeInt, and then each item is either named and filed or reported as unreadable with its
 * NSU. Clear renews the answer object and empties both lists but leaves the query fields as the
 * caller set them. TratarResposta and GerarMsgLog read the object that Clear creates, which is why
 * the constructor calls it.
 */
#include "OrtaNFeDistribuicao.h"

#include "OrtaNFeEnvEvento.h"
#include "OrtaNFeInterno.h"
#include "xml/dfeConversao.h"

#include <QDir>
#include <QFileInfo>

namespace ortaga::fiscal::nfe {

namespace {

using dfe::TdocZipCollectionItem;
using enum TSchemaDFe;

// Both paths are made absolute and cleaned first, so ".." segments are resolved before the
// comparison. The slash added to the base keeps a sibling out: with base /nfe/down, /nfe/down/x is
// inside and /nfe/down2 is not. The base itself counts as inside.
bool dentroDe(const QString& pasta, const QString& base) {
    const QString p = QDir::cleanPath(QDir(pasta).absolutePath());
    const QString b = QDir::cleanPath(QDir(base).absolutePath());
    return p == b || p.startsWith(b + QLatin1Char('/'));
}

} // namespace

TDistribuicaoDFe::TDistribuicaoDFe(TOrtaNFe& owner) : TNFeWebService(owner) {
    TDistribuicaoDFe::Clear();
}

TDistribuicaoDFe::~TDistribuicaoDFe() = default;

// The base class is cleared first so that the values set here stand. Replacing retDistDFeInt
// destroys the previous answer, so a reference kept to one of its items is no longer valid after
// this.
void TDistribuicaoDFe::Clear() {
    TNFeWebService::Clear();
    FPStatus = TStatusOrtaNFe::stDistDFeInt;
    FPLayout = TLayOut::LayDistDFeInt;
    ArqEnv = QStringLiteral("con-dist-dfe");
    ArqResp = QStringLiteral("dist-dfe");
    BodyElement = QStringLiteral("nfeDistDFeInteresse");
    HeaderElement.clear();
    retDistDFeInt = std::make_unique<dfe::TRetDistDFeInt>(&FPOrtaNFe, QStringLiteral("NFe"));
    listaArqs.clear();
    NSUsNaoLidos.clear();
}

void TDistribuicaoDFe::DefinirURL() {
    // "AN" stands in the place of a state, so the address does not depend on the configured state.
    // The model prefix still comes from chNFe, also when the query goes by NSU.
    LerServico(FPLayout, dfeConversaoNFe::ModeloDFToPrefixo(ModeloDFe(chNFe)), QStringLiteral("AN"),
               FPConfiguracoesNFe.WebServices().Ambiente);
}

void TDistribuicaoDFe::DefinirServicoEAction() {
    Servico = GetUrlWsd() + QStringLiteral("NFeDistribuicaoDFe");
    SoapAction = Servico + QStringLiteral("/nfeDistDFeInteresse");
}

void TDistribuicaoDFe::DefinirDadosMsg() {
    dfe::TDistDFeInt pedido(
        VersaoServico, QStringLiteral("xmlns=\"") + QLatin1String(kNameSpaceNFe) + QLatin1Char('"'),
        QStringLiteral("nfeDadosMsg"), QStringLiteral("consChNFe"), QStringLiteral("chNFe"), true);
    pedido.tpAmb = FPConfiguracoesNFe.WebServices().Ambiente;
    pedido.cUFAutor = cUFAutor;
    pedido.CNPJCPF = CNPJCPF;
    pedido.ultNSU = ultNSU.trimmed();
    pedido.NSU = NSU.trimmed();
    pedido.Chave = chNFe.trimmed();
    DadosMsg = pedido.GerarXML();
}

QString TDistribuicaoDFe::GerarPathDistribuicao(const TdocZipCollectionItem& item) {
    TArquivosConfNFe& a = FPConfiguracoesNFe.Arquivos();
    QDateTime data = QDateTime::currentDateTime();
    // Without this option the folder follows the current time. With it, the first valid date is
    // taken from the document summary, then the event summary, then the full event.
    if (a.EmissaoPathNFe) {
        data = item.resDFe.dhEmi;
        if (!data.isValid())
            data = item.resEvento.dhEvento;
        if (!data.isValid())
            data = item.procEvento.dhEvento;
    }
    QString pasta;
    switch (item.schema) {
    case schresEvento:
        // The type and the CNPJ come from the event, but the name and the IE come from resDFe for
        // both kinds of event.
        pasta = a.GetPathDownloadEvento(item.resEvento.tpEvento, item.resDFe.xNome, item.resEvento.CNPJCPF,
                                        item.resDFe.IE, data);
        break;
    case schprocEventoNFe:
        pasta = a.GetPathDownloadEvento(item.procEvento.tpEvento, item.resDFe.xNome, item.procEvento.CNPJ,
                                        item.resDFe.IE, data);
        break;
    case schresNFe:
    case schprocNFe:
        pasta = a.GetPathDownload(item.resDFe.xNome, item.resDFe.CNPJCPF, item.resDFe.IE, data);
        break;
    default:
        // Leaves before the folder check below, so another schema gives an empty text and not the
        // base folder.
        return QString();
    }
    // The folder is named after texts of a third party's document: it must stay in the download folder.
    const QString base = a.DownloadDFe.PathDownload.isEmpty() ? a.PathSalvar() : a.DownloadDFe.PathDownload;
    // A folder outside the base is replaced, not refused, so the document is still filed.
    if (!dentroDe(pasta, base))
        pasta = base;
    return QDir::cleanPath(pasta);
}

bool TDistribuicaoDFe::TratarResposta() {
    RetWS = SeparaDadosSoap(RetornoWS, {"nfeDistDFeInteresseResult", "nfeResultMsg"});
    VerificarSemResposta();
    dfe::TRetDistDFeInt& r = *retDistDFeInt;
    r.XmlRetorno = RetWS;
    r.LerXml();
    TArquivosConfNFe& a = FPConfiguracoesNFe.Arquivos();
    QStringList naoLidos;
    for (int i = 0; i < r.docZip.Count(); ++i) {
        TdocZipCollectionItem& item = r.docZip[i];
        // Emptied for each item: after the loop NomeArq holds the path of the last item, or
        // nothing if that one was unreadable or got no name.
        NomeArq.clear();
        if (item.XML.isEmpty()) {
            // Never passed over: ultNSU moves beyond it, so the caller must ask for this NSU again.
            NSUsNaoLidos << item.NSU;
            naoLidos << QStringLiteral("NSU %1: %2").arg(item.NSU, item.Erro);
            continue;
        }
        const bool nfe = item.schema == schresNFe || item.schema == schresEvento ||
                         item.schema == schprocNFe || item.schema == schprocEventoNFe;
        // Drops any folder part that came with the name: "../a/b.xml" becomes "b.xml".
        const QString nome = nfe ? QFileInfo(item.NomeArq).fileName() : QString();
        const QString pasta = GerarPathDistribuicao(item);
        item.NomeArq = pasta + QLatin1Char('/') + nome;
        if (nome.isEmpty())
            continue;
        NomeArq = item.NomeArq;
        listaArqs << NomeArq;
        const bool evento = item.schema == schresEvento || item.schema == schprocEventoNFe;
        // An event needs both Salvar and SalvarEvento, a document just Salvar. The path is in
        // listaArqs even when no file is written.
        if (a.Salvar && (!evento || a.SalvarEvento))
            FPOrtaNFe.Gravar(nome, item.XML, pasta);
    }
    Msg = r.xMotivo;
    if (!naoLidos.isEmpty()) {
        const QString aviso =
            QStringLiteral("Documentos que não puderam ser lidos (consulte-os pelo NSU):\r\n") +
            naoLidos.join(QStringLiteral("\r\n"));
        Msg += QStringLiteral("\r\n") + aviso;
        bool tratado = false;
        FPOrtaNFe.FazerLog(QStringLiteral("ERRO: ") + aviso, tratado);
    }
    // Any cStat other than these two makes the call fail, but items already written and listed
    // stay so.
    return r.cStat == 137 || r.cStat == 138;
}

QString TDistribuicaoDFe::GerarMsgLog() {
    const dfe::TRetDistDFeInt& r = *retDistDFeInt;
    return QStringLiteral("Versão Layout: ") + r.versao + kLinha + QStringLiteral("Ambiente: ") +
           dfeConversao::TpAmbToStr(r.tpAmb) + kLinha + QStringLiteral("Versão Aplicativo: ") + r.verAplic +
           kLinha + QStringLiteral("Status Código: ") + QString::number(r.cStat) + kLinha +
           QStringLiteral("Status Descrição: ") + r.xMotivo + kLinha + QStringLiteral("Resposta: ") +
           (r.dhResp.isValid() ? r.dhResp.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString()) +
           kLinha + QStringLiteral("Último NSU: ") + r.ultNSU + kLinha + QStringLiteral("Máximo NSU: ") +
           r.maxNSU + kLinha;
}

QString TDistribuicaoDFe::GerarMsgErro(const std::exception&) {
    return QStringLiteral("WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.");
}

} // namespace ortaga::fiscal::nfe
