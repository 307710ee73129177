#pragma once

// Events of an NF-e or NFC-e in memory: the batch the component sends (1 to 20 events) and, beside each
// event, the answer the tax authority gave for it. Members carry the XML names. Every group and list is
// owned by value, so none is ever missing and copying an event copies everything under it. The model
// checks nothing: sizes and limits are the writer's alerts. Amounts are Currency, the rates and quantities of
// the reform groups Decimal<4>, the GPS coordinates Decimal<6>; a null QDateTime means "not filled".

#include "Configuracoes.h"
#include "Currency.h"
#include "DFeSSL.h"
#include "Decimal.h"
#include "OrtaNFeClasses.h"
#include "OrtaObjectList.h"
#include "dfeConversaoNFe.h"
#include "xml/OrtaDFeConversao.h"
#include "xml/OrtaXmlBase.h"
#include "xml/OrtaXmlWriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace ortaga::fiscal::nfe {

// Recipient of an EPEC.
class TDestinatario {
public:
    QString UF;
    QString CNPJCPF;
    QString idEstrangeiro;
    QString IE;
};

// Item of an extension request.
class TitemPedidoCollectionItem {
public:
    Currency qtdeItem;
    int numItem = 0;
};
class TitemPedidoCollection : public TOrtaObjectList<TitemPedidoCollectionItem> {};

// Payment of a financial reconciliation; no indicator and no card brand until set.
class TdetPagCollectionItem {
public:
    TpcnIndicadorPagamento indPag = TpcnIndicadorPagamento::ipNenhum;
    TpcnFormaPagamento tPag{};
    QString xPag;
    Currency vPag;
    QDate dPag;
    QString CNPJPag;
    QString UFPag;
    QString CNPJIF;
    TpcnBandeiraCartao tBand = bcNenhuma;
    QString cAut;
    QString CNPJReceb;
    QString UFReceb;
};
class TdetPagCollection : public TOrtaObjectList<TdetPagCollectionItem> {};

// ---- Groups of the tax-reform events

class TgIBSgCBS {
public:
    TcCredPres cCredPres{};
    ortaga::Decimal<4> pCredPres;
    Currency vCredPres;
};

class TgCredPresCollectionItem {
public:
    int nItem = 0;
    Currency vBC;
    TgIBSgCBS gIBS;
    TgIBSgCBS gCBS;
};
class TgCredPresCollection : public TOrtaObjectList<TgCredPresCollectionItem> {};

class TgControleEstoque {
public:
    ortaga::Decimal<4> qConsumo;
    QString uConsumo;
};

class TgConsumoCollectionItem {
public:
    int nItem = 0;
    Currency vIBS;
    Currency vCBS;
    TgControleEstoque gControleEstoque;
    TDFeReferenciado DFeReferenciado;
};
class TgConsumoCollection : public TOrtaObjectList<TgConsumoCollectionItem> {};

class TgControleEstoquePerecimento {
public:
    ortaga::Decimal<4> qPerecimento;
    QString uPerecimento;
};

class TgPerecimentoCollectionItem {
public:
    int nItem = 0;
    Currency vIBS;
    Currency vCBS;
    TgControleEstoquePerecimento gControleEstoque;
};
class TgPerecimentoCollection : public TOrtaObjectList<TgPerecimentoCollectionItem> {};

class TgControleEstoqueImobilizacao {
public:
    ortaga::Decimal<4> qImobilizado;
    QString uImobilizado;
};

class TgImobilizacaoCollectionItem {
public:
    int nItem = 0;
    Currency vIBS;
    Currency vCBS;
    TgControleEstoqueImobilizacao gControleEstoque;
};
class TgImobilizacaoCollection : public TOrtaObjectList<TgImobilizacaoCollectionItem> {};

class TgControleEstoqueComb {
public:
    ortaga::Decimal<4> qComb;
    QString uComb;
};

class TgConsumoCombCollectionItem {
public:
    int nItem = 0;
    Currency vIBS;
    Currency vCBS;
    TgControleEstoqueComb gControleEstoque;
};
class TgConsumoCombCollection : public TOrtaObjectList<TgConsumoCombCollectionItem> {};

class TgCreditoCollectionItem {
public:
    int nItem = 0;
    Currency vCredIBS;
    Currency vCredCBS;
};
class TgCreditoCollection : public TOrtaObjectList<TgCreditoCollectionItem> {};

class TgControleEstoqueZFM {
public:
    ortaga::Decimal<4> qtde;
    QString unidade;
};

class TgConsumoZFMCollectionItem {
public:
    int nItem = 0;
    Currency vIBS;
    Currency vCBS;
    TgControleEstoqueZFM gControleEstoqueZFM;
};
class TgConsumoZFMCollection : public TOrtaObjectList<TgConsumoZFMCollectionItem> {};

class TgControleEstoquePerecimentoForn {
public:
    ortaga::Decimal<4> qPerecimento;
    QString uPerecimento;
    Currency vCBS;
    Currency vIBS;
};

class TgPerecimentoFornCollectionItem {
public:
    int nItem = 0;
    Currency vIBS;
    Currency vCBS;
    TgControleEstoquePerecimentoForn gControleEstoque;
};
class TgPerecimentoFornCollection : public TOrtaObjectList<TgPerecimentoFornCollectionItem> {};

class TgControleEstoqueItemNaoFornecido {
public:
    ortaga::Decimal<4> qNaoFornecida;
    QString uNaoFornecida;
};

class TgItemNaoFornecidoCollectionItem {
public:
    int nItem = 0;
    Currency vIBS;
    Currency vCBS;
    TgControleEstoqueItemNaoFornecido gControleEstoque;
};
class TgItemNaoFornecidoCollection : public TOrtaObjectList<TgItemNaoFornecidoCollectionItem> {};

// ---- The event

// Detail of an event (`detEvento`); each kind uses its own members.
class TDetEvento {
public:
    QString versao;     // read from a file; the writer writes the batch version
    QString descEvento; // read from a file; the writer writes the kind's fixed description
    QString xCorrecao;
    // Conditions of use of a correction letter: an empty value stores the fixed text of the layout.
    const QString& xCondUso() const { return m_xCondUso; }
    void SetxCondUso(const QString& value);
    QString nProt;
    QString xJust;
    int cOrgaoAutor = 0;
    TpcnTipoAutor tpAutor{};
    QString verAplic;
    QDateTime dhEmi;
    TTipoNFe tpNF{};
    QString IE;
    TDestinatario dest;
    Currency vNF;
    Currency vICMS;
    Currency vST;
    TitemPedidoCollection itemPedido;
    QString idPedidoCancelado;
    QString chNFeRef;
    QDateTime dhEntrega;
    QString nDoc;
    QString xNome;
    ortaga::Decimal<6> latGPS;
    ortaga::Decimal<6> longGPS;
    QString hashComprovante;
    QDateTime dhHashComprovante;
    QString nProtEvento;
    TautXMLCollection autXML;
    TAutorizacao tpAutorizacao{};
    QDateTime dhTentativaEntrega;
    int nTentativa = 0;
    TtpMotivo tpMotivo{};
    QString xJustMotivo;
    QString hashTentativaEntrega;
    QDateTime dhHashTentativaEntrega;
    QString UF;
    TdetPagCollection detPag;
    QString tpEventoAut;
    TgCredPresCollection gCredPres;
    TgConsumoCollection gConsumo;
    TgPerecimentoCollection gPerecimento;
    TgImobilizacaoCollection gImobilizacao;
    TgConsumoCombCollection gConsumoComb;
    TgCreditoCollection gCredito;
    TIndAceitacao indAceitacao{};
    TgConsumoZFMCollection gConsumoZFM;
    TgPerecimentoFornCollection gPerecimentoForn;
    TgItemNaoFornecidoCollection gItemNaoFornecido;
    QDate dPrevEntrega;

private:
    QString m_xCondUso;
};

// The event (`infEvento`).
class TInfEvento {
public:
    QString Id; // built by the writer
    TOrtaTipoAmbiente tpAmb{};
    QString CNPJ; // author; empty: the writer takes it from the key
    // The receiving authority; 0 gives the state code of the key (0 when the key has none).
    int cOrgao() const;
    void SetcOrgao(int value) { m_cOrgao = value; }
    QString chNFe;
    QDateTime dhEvento;
    TOrtaTipoEvento tpEvento{};
    int nSeqEvento = 0;
    QString versaoEvento; // not written: the writer writes the batch version
    TDetEvento detEvento;

    // The kind's fixed description (empty for a kind without one).
    QString DescEvento() const;
    // The kind's six-digit code ("-99999" for teNaoMapeado); empty when the code cannot be given.
    QString TipoEvento() const;

private:
    int m_cOrgao = 0;
};

// A key the authority reports as pending.
class TRetchNFePendCollectionItem {
public:
    QString ChavePend;
};
class TRetchNFePendCollection : public TOrtaObjectList<TRetchNFePendCollectionItem> {};

// The authority's answer for one event.
class TRetInfEvento {
public:
    QString Id;
    QString NomeArquivo;
    TOrtaTipoAmbiente tpAmb{};
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    QString chNFe;
    TOrtaTipoEvento tpEvento{};
    QString xEvento;
    int nSeqEvento = 0;
    QString CNPJDest;
    QString emailDest;
    int cOrgaoAutor = 0;
    QDateTime dhRegEvento;
    QString nProt;
    TRetchNFePendCollection chNFePend;
    QByteArray XML;
};

class TInfEventoCollectionItem {
public:
    TInfEvento InfEvento;
    TSignature signature; // written after the event when its URI is set
    TRetInfEvento RetInfEvento;
    QString XML;
};

class TInfEventoCollection : public TOrtaObjectList<TInfEventoCollectionItem> {};

// The event batch and its writer: the events in sending order, and the envEvento message built from
// them. The writer never refuses a batch: every irregularity (sizes, a short Id, an invalid CNPJ, CPF or
// key, more than 20 events) becomes a line of ListaDeAlertas and the message is written all the same.
class TEventoNFe : public TOrtaXmlWriter {
public:
    qint64 idLote = 0;
    TInfEventoCollection Evento;
    QString Versao = QStringLiteral("1.00"); // every versao attribute and verEvento
    QString XmlEnvio;                        // the message of the last GerarXml, on one line
    TTimeZoneConf TimeZoneConf;              // UTC offset of dhEvento

    std::unique_ptr<TOrtaXmlWriterOptions> CreateOptions() override;
    // Builds XmlEnvio and refills the alert list; always true.
    bool GerarXml() override;

    // Kinds whose description and texts keep their accents.
    static bool DescricaoEventoPrecisaDeAcentos(TOrtaTipoEvento tipo);

private:
    TOrtaXmlNode Gerar_Evento(TInfEventoCollectionItem& item);
    TOrtaXmlNode Gerar_InfEvento(TInfEvento& ev);
    TOrtaXmlNode Gerar_DetEvento(const TInfEvento& ev);

    // One field; ids, tags and descriptions are UTF-8 literals.
    template <typename T>
    TOrtaXmlNode campo(TOrtaTipoCampo tipo, const char* id, const char* tag, int min, int max,
                       int ocorrencias, const T& valor, const char* descricao = "") {
        return AddNode(tipo, QString::fromUtf8(id), QString::fromUtf8(tag), min, max, ocorrencias,
                       QVariant::fromValue(valor), QString::fromUtf8(descricao));
    }
    // `detEvento` with its version and the kind's description.
    TOrtaXmlNode detalhe(const TInfEvento& ev, const char* idDescricao = "HP19");
    // cOrgaoAutor, the fixed author "1" and verAplic.
    void autorEmitente(TOrtaXmlNode& det, const TDetEvento& d);
    void alertaMaximo(const QString& tag, int maximo);
    void alerta(const char* id, const char* tag, const char* descricao); // "Conteúdo inválido"

    TOrtaXmlNode Gerar_Evento_EPEC(const TInfEvento& ev);
    TOrtaXmlNode Gerar_DestinatarioEPEC(const TInfEvento& ev, bool nfe);
    TOrtaXmlNode Gerar_Evento_PedProrrogacao(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_CancPedProrrogacao(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_CancSubstituicao(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_ComprovanteEntrega(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_CancComprovanteEntrega(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_AtorInteressado(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_InsucessoEntrega(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_CancInsucessoEntrega(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_ConciliacaoFinanceira(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_CancConciliacaoFinanceira(const TInfEvento& ev);

    // Tax-reform kinds.
    // descEvento with its id, then cOrgaoAutor, tpAutor (unless `idTpAutor` is null) and verAplic.
    TOrtaXmlNode detalheReforma(const TInfEvento& ev, const char* idDesc, const char* idOrgao,
                                const char* idTpAutor, const char* idVerAplic);
    TOrtaXmlNode Gerar_Evento_CancelamentoGenerico(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_PagIntegLibCredPresAdq(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_ImportALCZFM(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_PerecPerdaRouboTranspContrForn(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_FornecNaoRealizPagAntec(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_AtualizacaoDataPrevisaoEntrega(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_SolicApropCredPres(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_DestItemConsPessoal(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_PerecPerdaRouboTranspContrAdq(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_AceiteDebitoApuracaoNotaCredito(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_ImobilizacaoItem(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_SolicApropCredCombustivel(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_SolicApropCredBensServicos(const TInfEvento& ev);
    TOrtaXmlNode Gerar_Evento_ManifestacaoPedidoTransfCreditoIBSCBSOperacoesSucessao(const TInfEvento& ev);
    // One group per item of a reform list, in list order, and the alert past the layout's maximum.
    template <typename Lista, typename Gerar>
    void listaReforma(TOrtaXmlNode& det, const Lista& itens, const char* tag, Gerar gerar);
    TOrtaXmlNode Gerar_gCredPres(const TgCredPresCollectionItem& item);
    TOrtaXmlNode Gerar_gIBSgCBS(const char* tag, const TgIBSgCBS& g);
    TOrtaXmlNode Gerar_gConsumo(const TgConsumoCollectionItem& item);
    TOrtaXmlNode Gerar_gConsumoZFM(const TgConsumoZFMCollectionItem& item);
    TOrtaXmlNode Gerar_gPerecimento(const TgPerecimentoCollectionItem& item);
    TOrtaXmlNode Gerar_gPerecimentoForn(const TgPerecimentoFornCollectionItem& item);
    TOrtaXmlNode Gerar_gImobilizacao(const TgImobilizacaoCollectionItem& item);
    TOrtaXmlNode Gerar_gConsumoComb(const TgConsumoCombCollectionItem& item);
    TOrtaXmlNode Gerar_gCredito(const TgCreditoCollectionItem& item);
    TOrtaXmlNode Gerar_gItemNaoFornecido(const TgItemNaoFornecidoCollectionItem& item);
};

// Signs every `evento` of an envEvento message (document element evento, reference infEvento) and returns
// the message with the signed events; the message keeps its start tag and idLote as they were.
QString AssinarEventos(TDFeSSL& ssl, const QString& xmlEnvio);

} // namespace ortaga::fiscal::nfe
