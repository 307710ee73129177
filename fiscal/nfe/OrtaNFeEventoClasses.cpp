/*
 * Supplies the values of an event that are worked out rather than simply stored: the standard
 * conditions text of a correction letter, the receiving authority, and the description and code of
 * the event kind. The conditions text is fixed when its setter runs, while the other three are
 * computed on each call from the current fields, so a later change to the key or kind shows at
 * once. Descriptions come from a constant table in this unit and codes from the shared conversion
 * unit, so a new kind has to be known in both places.
 */
#include "OrtaNFeEventoClasses.h"

#include "xml/dfeConversao.h"

#include <utility>

namespace ortaga::fiscal::nfe {

namespace {

using enum TOrtaTipoEvento;

// The adjacent literals join into one line with no separator, so each piece but the last must keep
// its trailing space or two words would run together.
constexpr char kCondicaoUsoCCe[] =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro "
    "de 1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde "
    "que o erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: "
    "base de calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a "
    "correcao de dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de "
    "emissao ou de saida.";

// Fixed description of each kind, as the authority registers it.
constexpr std::pair<TOrtaTipoEvento, const char*> kDescricoes[] = {
    {teCCe, "Carta de Correcao"},
    {teCancelamento, "Cancelamento"},
    {teCancSubst, "Cancelamento por substituicao"},
    {teManifDestConfirmacao, "Confirmacao da Operacao"},
    {teManifDestCiencia, "Ciencia da Operacao"},
    {teManifDestDesconhecimento, "Desconhecimento da Operacao"},
    {teManifDestOperNaoRealizada, "Operacao nao Realizada"},
    {teEPECNFe, "EPEC"},
    {tePedProrrog1, "Pedido de Prorrogacao"},
    {tePedProrrog2, "Pedido de Prorrogacao"},
    {teCanPedProrrog1, "Cancelamento de Pedido de Prorrogacao"},
    {teCanPedProrrog2, "Cancelamento de Pedido de Prorrogacao"},
    {teComprEntregaNFe, "Comprovante de Entrega da NF-e"},
    {teCancComprEntregaNFe, "Cancelamento Comprovante de Entrega da NF-e"},
    {teAtorInteressadoNFe, "Ator interessado na NF-e"},
    {teInsucessoEntregaNFe, "Insucesso na Entrega da NF-e"},
    {teCancInsucessoEntregaNFe, "Cancelamento Insucesso na Entrega da NF-e"},
    {teConcFinanceira, "ECONF"},
    {teCancConcFinanceira, "Cancelamento Conciliação Financeira"},
    {teCancGenerico, "Cancelamento de Evento"},
    {tePagIntegLibCredPresAdq,
     "Informação de efetivo pagamento integral para liberar crédito presumido do adquirente"},
    {teImporALCZFM, "Importação em ALC/ZFM não convertida em isenção"},
    {tePerecPerdaRouboFurtoTranspContratFornec,
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo fornecedor"},
    {teFornecNaoRealizPagAntec, "Fornecimento não realizado com pagamento antecipado"},
    {teAtualizacaoDataPrevisaoEntrega, "Atualização da Data de Previsão de Entrega"},
    {teSolicApropCredPres, "Solicitação de Apropriação de crédito presumido"},
    {teDestItemConsPessoal, "Destinação de item para consumo pessoal"},
    {tePerecPerdaRouboFurtoTranspContratAqu,
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo adquirente"},
    {teAceiteDebitoApuracaoNotaCredito, "Aceite de débito na apuração por emissão de nota de crédito"},
    {teImobilizacaoItem, "Imobilização de Item"},
    {teSolicApropCredCombustivel, "Solicitação de Apropriação de Crédito de Combustível"},
    {teSolicApropCredBensServicos,
     "Solicitação de Apropriação de Crédito para bens e serviços que dependem de atividade do adquirente"},
    {teManifPedTransfCredIBSSucessao,
     "Manifestação sobre Pedido de Transferência de Crédito de IBS em Operação de Sucessão"},
    {teManifPedTransfCredCBSSucessao,
     "Manifestação sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão"},
    // Kinds of the CT-e and MDF-e: never written by the NF-e writer, described for the prints.
    {teEncerramento, "Encerramento"},
    {teEPEC, "EPEC"},
    {teInclusaoCondutor, "Inclusao Condutor"},
    {teMultiModal, "Registro Multimodal"},
    {teRegistroPassagem, "Registro de Passagem"},
    {teRegistroPassagemBRId, "Registro de Passagem BRId"},
    {teRegistroCTe, "CT-e Autorizado para NF-e"},
    {teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado"},
    {teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID"},
    {teCTeCancelado, "CT-e Cancelado"},
    {teMDFeCancelado, "MDF-e Cancelado"},
    {teMDFeCancelado2, "MDF-e Cancelado"},
    {teVistoriaSuframa, "Vistoria SUFRAMA"},
    {teEventoFiscoPP1, "Evento Fisco"},
    {teEventoFiscoPP2, "Evento Fisco"},
    {teEventoFiscoCPP1, "Evento Fisco"},
    {teEventoFiscoCPP2, "Evento Fisco"},
    {teRegistroPassagemNFe, "Registro de Passagem NF-e"},
    {teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA"},
    {teCTeAutorizado, "CT-e Autorizado"},
    {teMDFeAutorizado, "MDF-e Autorizado"},
    {teMDFeAutorizado2, "MDF-e Autorizado"},
    {teComprEntrega, "Comprovante de Entrega do CT-e"},
};

} // namespace

// The default is applied only here: an event whose setter was never called still has an empty
// text, so call it with an empty string to get the standard one.
void TDetEvento::SetxCondUso(const QString& value) {
    m_xCondUso = value.isEmpty() ? QString::fromUtf8(kCondicaoUsoCCe) : value;
}

// An explicit value wins over the key: with 91 set and a key starting with "35" the result is 91.
// Since 0 means "not set", storing 0 brings back the value derived from the key.
int TInfEvento::cOrgao() const {
    if (m_cOrgao != 0)
        return m_cOrgao;
    bool ok = false;
    // A key starting with "3524" gives "35" and so 35. An empty key or one that starts with
    // letters fails the conversion and ends as 0.
    const int uf = chNFe.left(2).toInt(&ok);
    return ok ? uf : 0;
}

// Scans the table in order and returns the first match. Some kinds share a text, such as
// tePedProrrog1 and tePedProrrog2, so a description cannot be turned back into its kind. The
// accented rows need the UTF-8 decoding.
QString TInfEvento::DescEvento() const {
    for (const auto& [tipo, descricao] : kDescricoes)
        if (tipo == tpEvento)
            return QString::fromUtf8(descricao);
    // A kind with no row, such as teNaoMapeado, ends here with an empty string and no error.
    return {};
}

QString TInfEvento::TipoEvento() const {
    // A failed conversion must not escape to callers that only want the code as text, so anything
    // derived from std::exception becomes an empty string; test for that before using the result.
    try {
        return dfeConversao::TpEventoToStr(tpEvento);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace ortaga::fiscal::nfe
