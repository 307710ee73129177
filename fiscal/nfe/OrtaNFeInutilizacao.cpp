/*
 * Builds and signs the request that voids a range of document numbers, then reads and files the
 * answer. TNFeInutilizacao copies its fields into a TinutNFe, signs the text that comes back and
 * keeps the identifier, which later names the file. TratarResposta hands the SOAP result to
 * TRetInutNFe and, on status 102 alone, joins request and answer into one ProcInutNFe.
 * VersaoServico has to be settled before the message is built, since it becomes the versao
 * attribute of the request and of the joined document.
 */
#include "OrtaNFeInutilizacao.h"

#include "OrtaNFeEnvEvento.h"
#include "OrtaNFeInterno.h"
#include "OrtaNFeLeituraXml.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

namespace ortaga::fiscal::nfe {

namespace {

using No = TOrtaXmlNode;
using enum TOrtaTipoCampo;

// GerarXml gives the same 15 as the lower bound of xJust, so the two must change together.
constexpr int kMinimoJustificativa = 15;

// The result can stand inside another element, where an XML declaration would make the document
// ill-formed.
QString semDeclaracao(const QString& xml) {
    const QString t = xml.trimmed();
    if (!t.startsWith(QLatin1String("<?xml")))
        return t;
    return t.mid(t.indexOf(QLatin1String("?>")) + 2).trimmed();
}

} // namespace

// ---- request

std::unique_ptr<TOrtaXmlWriterOptions> TinutNFe::CreateOptions() {
    return std::make_unique<TOrtaXmlWriterOptions>();
}

bool TinutNFe::GerarXml() {
    // Alerts and tree are emptied first, so the same object can be generated again without
    // leftovers from the previous run.
    ListaDeAlertas.clear();
    Document().clear();
    const QString documento = OrtaUtil::OnlyNumber(CNPJ);
    // Mato Grosso takes a CPF issuer; the identifier keeps 14 positions.
    const bool cpf = cUF == 51 && documento.size() == 11;
    // Three zeros bring the 11 digits of a CPF to the 14 of the identifier; the DP09 element still
    // receives the bare 11.
    const QString doc14 = cpf ? QStringLiteral("000") + documento : documento;
    // 2024 becomes 24, and a year given as 24 stays 24. The identifier reaches the same two digits
    // by padding to four and keeping the right half.
    const int ano2 = ano > 2000 ? ano - 2000 : ano;
    // The widths 2+2+14+2+3+9+9 make 41 digits. State 35, year 2024, model 55, series 1 and
    // numbers 10 to 20 give ID, 35, 24, the 14 document digits, 55, 001, 000000010 and 000000020,
    // run together.
    IDInutilizacao =
        QStringLiteral("ID") + OrtaUtil::PadLeft(QString::number(cUF), 2) +
        OrtaUtil::PadLeft(QString::number(ano), 4).right(2) + OrtaUtil::PadLeft(doc14, 14) +
        OrtaUtil::PadLeft(QString::number(modelo), 2) + OrtaUtil::PadLeft(QString::number(serie), 3) +
        OrtaUtil::PadLeft(QString::number(nNFIni), 9) + OrtaUtil::PadLeft(QString::number(nNFFin), 9);

    No raiz = CreateElement(QStringLiteral("inutNFe"), QLatin1String(kNameSpaceNFe));
    raiz.setAttribute(QStringLiteral("versao"), Versao);
    Document().setRoot(raiz);
    No inf = CreateElement(QStringLiteral("infInut"));
    inf.setAttribute(QStringLiteral("Id"), IDInutilizacao);
    anexar(raiz, inf);
    // The calls follow the element order of the layout, DP05 to DP14, and must keep it. A null
    // node from AddNode is dropped by anexar and leaves no element behind.
    anexar(inf, AddNode(tcStr, QStringLiteral("DP05"), QStringLiteral("tpAmb"), 1, 1, 1,
                        dfeConversao::TpAmbToStr(tpAmb), QStringLiteral("Identificação do Ambiente")));
    anexar(inf, AddNode(tcStr, QStringLiteral("DP06"), QStringLiteral("xServ"), 10, 10, 1,
                        QStringLiteral("INUTILIZAR"), QStringLiteral("Serviço Solicitado")));
    anexar(inf, AddNode(tcInt, QStringLiteral("DP07"), QStringLiteral("cUF"), 2, 2, 1, cUF,
                        QStringLiteral("Código da UF do solicitante")));
    // Two digits, as the layout's year type asks.
    anexar(inf, AddNode(tcStr, QStringLiteral("DP08"), QStringLiteral("ano"), 2, 2, 1,
                        OrtaUtil::PadLeft(QString::number(ano2), 2), QStringLiteral("Ano de inutilização")));
    anexar(inf, AddNode(tcStr, QStringLiteral("DP09"), cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ"),
                        cpf ? 11 : 14, cpf ? 11 : 14, 1, documento, QStringLiteral("CNPJ/CPF do emitente")));
    anexar(inf, AddNode(tcInt, QStringLiteral("DP10"), QStringLiteral("mod"), 2, 2, 1, modelo,
                        QStringLiteral("Modelo da NF-e")));
    anexar(inf, AddNode(tcInt, QStringLiteral("DP11"), QStringLiteral("serie"), 1, 3, 1, serie,
                        QStringLiteral("Série da NF-e")));
    anexar(inf, AddNode(tcInt, QStringLiteral("DP12"), QStringLiteral("nNFIni"), 1, 9, 1, nNFIni,
                        QStringLiteral("Número da NF-e inicial")));
    anexar(inf, AddNode(tcInt, QStringLiteral("DP13"), QStringLiteral("nNFFin"), 1, 9, 1, nNFFin,
                        QStringLiteral("Número da NF-e final")));
    anexar(inf, AddNode(tcStr, QStringLiteral("DP14"), QStringLiteral("xJust"), 15, 255, 1, xJust,
                        QStringLiteral("Justificativa do pedido de inutilização")));
    XML = semDeclaracao(Document().xml());
    // XML is filled whether or not alerts were raised; this result is what tells the two cases
    // apart.
    return ListaDeAlertas.isEmpty();
}

QString TinutNFe::GerarXML() {
    GerarXml();
    return XML;
}

// ---- answer

bool TRetInutNFe::LerXml() {
    if (XmlRetorno.trimmed().isEmpty())
        return false;
    try {
        TOrtaXmlDocument doc;
        doc.loadFromXml(XmlRetorno);
        const No raiz = doc.root();
        versao = raiz.attribute(QStringLiteral("versao"));
        // A ProcInutNFe file has retInutNFe below its root, while a bare answer has it as the
        // root. The child is tried first because the inutNFe beside it in the file holds an
        // infInut of its own, with the request's data.
        const No ret = raiz.childByName(QStringLiteral("retInutNFe"));
        const No inf = ret.isNull() ? raiz.childByName(QStringLiteral("infInut"))
                                    : ret.childByName(QStringLiteral("infInut"));
        if (inf.isNull())
            return false;
        using internal::inteiro;
        using internal::texto;
        Id = inf.attribute(QStringLiteral("Id"));
        bool ok = false;
        tpAmb = dfeConversao::StrToTpAmb(ok, texto(inf, "tpAmb"));
        verAplic = texto(inf, "verAplic");
        cStat = inteiro(inf, "cStat");
        xMotivo = texto(inf, "xMotivo");
        cUF = inteiro(inf, "cUF");
        ano = inteiro(inf, "ano");
        CNPJ = texto(inf, "CNPJ");
        // A missing CNPJ element reads as empty, and the CNPJ field then takes the CPF.
        if (CNPJ.isEmpty())
            CNPJ = texto(inf, "CPF");
        Modelo = inteiro(inf, "mod");
        Serie = inteiro(inf, "serie");
        nNFIni = inteiro(inf, "nNFIni");
        nNFFin = inteiro(inf, "nNFFin");
        dhRecbto = internal::dataHora(inf, "dhRecbto");
        nProt = texto(inf, "nProt");
        xJust = texto(inf, "xJust");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- the service

TNFeInutilizacao::TNFeInutilizacao(TOrtaNFe& owner) : TNFeInutilizacaoBase(owner) {
    TNFeInutilizacao::Clear();
}

// The base runs first, so that the status, layout and file names assigned here stand. The body
// resets answer fields and rereads environment and state from the settings; it leaves ID and
// Justificativa untouched.
void TNFeInutilizacao::Clear() {
    TNFeInutilizacaoBase::Clear();
    FPStatus = TStatusOrtaNFe::stNFeInutilizacao;
    FPLayout = TLayOut::LayNfeInutilizacao;
    ArqEnv = QStringLiteral("ped-inu");
    ArqResp = QStringLiteral("inu");
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    versao.clear();
    dhRecbto = QDateTime();
    Protocolo.clear();
    XML_ProcInutNFe.clear();
    NomeArquivo.clear();
    TpAmb = FPConfiguracoesNFe.WebServices().Ambiente;
    cUF = FPConfiguracoesNFe.WebServices().UFCodigo();
}

void TNFeInutilizacao::SetJustificativa(const QString& valor) {
    // Length is judged after trimming, so 14 letters padded with blanks to 20 are refused. The
    // returns after GerarException keep the former Justificativa even if that call comes back.
    const QString texto = valor.trimmed();
    if (texto.isEmpty()) {
        GerarException(QStringLiteral(
            "Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"));
        return;
    }
    if (texto.size() < kMinimoJustificativa) {
        GerarException(
            QStringLiteral("A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica "
                           "deve ter no minimo 15 caracteres"));
        return;
    }
    Justificativa = texto;
}

QString TNFeInutilizacao::GerarPathPorCNPJ() {
    TArquivosConfNFe& a = FPConfiguracoesNFe.Arquivos();
    bool ok = false;
    const TpcnModeloDF modelo = dfeConversaoNFe::StrToModeloDF(ok, QString::number(Modelo));
    return a.GetPathInu(a.SepararPorCNPJ ? CNPJ : QString(), QString(),
                        dfeConversaoNFe::ModeloDFToPrefixo(modelo));
}

// Version and address are emptied before the model test, so a refused model does not leave those
// of an earlier call behind.
void TNFeInutilizacao::DefinirURL() {
    VersaoServico.clear();
    URL.clear();
    bool ok = false;
    const TpcnModeloDF modelo = dfeConversaoNFe::StrToModeloDF(ok, QString::number(Modelo));
    if (!ok || (Modelo != 55 && Modelo != 65))
        throw EOrtaNFeException(QStringLiteral("Modelo Inválido: %1").arg(Modelo));
    // No contingency address exists for voiding.
    LerServico(FPLayout, dfeConversaoNFe::ModeloDFToPrefixo(modelo), FPConfiguracoesNFe.WebServices().UF(),
               FPConfiguracoesNFe.WebServices().Ambiente);
}

// SoapAction is derived from Servico, so Servico must be settled first. Version 4.00 fills only
// what is still empty and keeps values set earlier; the branches after it overwrite SoapAction,
// and the last one overwrites Servico too.
void TNFeInutilizacao::DefinirServicoEAction() {
    const TGeralConfNFe& g = FPConfiguracoesNFe.Geral();
    if (g.VersaoDF() == TpcnVersaoDF::ve400) {
        if (Servico.isEmpty())
            Servico = GetUrlWsd() + QStringLiteral("NFeInutilizacao4");
        if (SoapAction.isEmpty())
            SoapAction = Servico + QStringLiteral("/nfeInutilizacaoNF");
        return;
    }
    // All four conditions must hold for this pair of names, which has no final 2 and adds a method
    // part to the action. State 29 in another emission form, for instance, falls through to
    // NfeInutilizacao2.
    if (FPConfiguracoesNFe.WebServices().UFCodigo() == 29 && g.ModeloDF() == TpcnModeloDF::moNFe &&
        g.VersaoDF() == TpcnVersaoDF::ve310 && g.FormaEmissao == TOrtaTipoEmissao::teNormal) {
        if (Servico.isEmpty())
            Servico = GetUrlWsd() + QStringLiteral("NfeInutilizacao");
        SoapAction = Servico + QStringLiteral("/NfeInutilizacao");
        return;
    }
    Servico = GetUrlWsd() + QStringLiteral("NfeInutilizacao2");
    SoapAction = Servico;
}

void TNFeInutilizacao::DefinirDadosIntegrador() {
    TNFeInutilizacaoBase::DefinirDadosIntegrador();
    if (TOrtaIntegrador* integrador = FPOrtaNFe.Integrador) {
        integrador->SetParametro(QStringLiteral("versaoDados"),
                                 dfeConversaoNFe::VersaoDFToStr(FPConfiguracoesNFe.Geral().VersaoDF()));
        integrador->SetNomeMetodo(QStringLiteral("NfeInutilizacao2Soap12"),
                                  FPConfiguracoesNFe.WebServices().Ambiente ==
                                      TOrtaTipoAmbiente::taHomologacao);
    }
}

// AjustarOpcoes has to precede GerarXML, which writes the text with those options. ID can be taken
// only afterwards, since IDInutilizacao is composed during the generation.
void TNFeInutilizacao::DefinirDadosMsg() {
    TinutNFe inut;
    inut.tpAmb = FPConfiguracoesNFe.WebServices().Ambiente;
    inut.cUF = FPConfiguracoesNFe.WebServices().UFCodigo();
    inut.ano = Ano;
    inut.CNPJ = CNPJ;
    inut.modelo = Modelo;
    inut.serie = Serie;
    inut.nNFIni = NumeroInicial;
    inut.nNFFin = NumeroFinal;
    inut.xJust = Justificativa;
    inut.Versao = VersaoServico;
    AjustarOpcoes(inut.Opcoes());
    AssinarXML(inut.GerarXML(), QStringLiteral("inutNFe"), QStringLiteral("infInut"),
               QStringLiteral("Falha ao assinar Inutilização Nota Fiscal Eletrônica "));
    ID = inut.IDInutilizacao;
}

bool TNFeInutilizacao::TratarResposta() {
    RetWS =
        SeparaDadosSoap(RetornoWS, {"nfeInutilizacaoNF2Result", "nfeInutilizacaoNFResult", "nfeResultMsg"});
    VerificarSemResposta();
    // When LerXml finds no answer in the text, r keeps its defaults: cStat is 0 and the test for
    // 102 ends in false.
    TRetInutNFe r;
    r.XmlRetorno = RetWS;
    r.LerXml();
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    dhRecbto = r.dhRecbto;
    Protocolo = r.nProt;
    Msg = xMotivo;
    // Only a voided range has a protocol to keep; 563 (an earlier voiding of the range) and 256 (part of it
    // voided before) leave the numbers unvoided here.
    if (cStat != 102)
        return false;
    // All four values go in a single arg call, so a %1 typed in the justification is not taken for
    // a placeholder, as it would be with chained calls.
    XML_ProcInutNFe =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"%1\" "
                       "xmlns=\"%2\">%3%4</ProcInutNFe>")
            .arg(VersaoServico, QLatin1String(kNameSpaceNFe), semDeclaracao(DadosMsg), semDeclaracao(RetWS));
    QString pasta = GerarPathPorCNPJ();
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    const QString nome = GerarPrefixoArquivo() + QStringLiteral("-procInutNFe.xml");
    // The name is set even when Salvar is off and no file is written. Its digits come from ID, so
    // DefinirDadosMsg must have run before.
    NomeArquivo = pasta + nome;
    if (FPConfiguracoesNFe.Arquivos().Salvar)
        FPOrtaNFe.Gravar(nome, XML_ProcInutNFe, pasta);
    return true;
}

// The values are those TratarResposta copied from the answer; an invalid receipt time prints as
// blank.
QString TNFeInutilizacao::GerarMsgLog() {
    return QStringLiteral("Versão Layout: ") + versao + kLinha + QStringLiteral("Ambiente: ") +
           dfeConversao::TpAmbToStr(TpAmb) + kLinha + QStringLiteral("Versão Aplicativo: ") + verAplic +
           kLinha + QStringLiteral("Status Código: ") + QString::number(cStat) + kLinha +
           QStringLiteral("Status Descrição: ") + xMotivo + kLinha + QStringLiteral("UF: ") +
           dfeConversao::CUFtoUF(cUF) + kLinha + QStringLiteral("Recebimento: ") +
           (dhRecbto.isValid() ? dhRecbto.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString()) +
           kLinha;
}

QString TNFeInutilizacao::GerarPrefixoArquivo() {
    return OrtaUtil::OnlyNumber(ID.trimmed());
}

} // namespace ortaga::fiscal::nfe
