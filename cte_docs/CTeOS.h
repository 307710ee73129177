#pragma once

#include "CTeRodoviario.h"
#include "Lista.h"

// The CT-e OS (model 67) rows of CTE_MASTER, whose status is a digit: "1" open, "2" authorised, "3"
// cancelled, "4" duplicate, "5" voided, "6" denied. Their entry, the filling of the CT-e model from them and
// every action of their list. The CT-e component works with the CT-e OS model only while a CT-e OS action
// runs.
namespace ortaga::cte_docs {

namespace situacaoOS {
inline const QString Aberta = QStringLiteral("1");
inline const QString Transmitida = QStringLiteral("2");
inline const QString Cancelada = QStringLiteral("3");
inline const QString Duplicidade = QStringLiteral("4");
inline const QString Inutilizada = QStringLiteral("5");
inline const QString Denegada = QStringLiteral("6");
// "ABERTA", "TRANSMITIDA" ... "DENEGADA"; empty for any other code.
QString descricao(const QString& situacao);
} // namespace situacaoOS

struct CTeOS {
    int codigo = 0;
    int numero = 0;
    int serie = 0;
    QString situacao;
    int tomador = 0, transportador = 0, cfop = 0;
    int codMunIni = 0, codMunFim = 0;
    QString munIni, ufIni, munFim, ufFim;
    QString descricaoServico;
    Currency qtd;
    int tipoServico = 5; // 0 normal ... 5 passengers ... 7 excess baggage
    Currency total, recebido, vpis, vcofins, vinss, vir, vclss, vtottrib;
    int respSeg = 5; // 0 sender ... 4 CT-e issuer, 5 service taker
    QString nApolice, xSeg, taf, nroRegEstadual;
    QString chave, protocolo;
    QDate data;
};

// Everything the CT-e OS document is made of.
struct DadosCTeOS {
    CTeOS os;
    EmitenteCTe emitente;
    struct Tomador {
        QString cnpj, ie, razao, fantasia, endereco, numero, bairro, municipio, uf, cep;
        int codMun = 0;
    };
    std::optional<Tomador> tomador;
    struct Veiculo {
        QString placa, renavam, uf;
    };
    std::optional<Veiculo> veiculo; // the carrier's
    int ambiente = 0;
    int tipoContribuinte = 0;
    QString serie; // CTE_SERIE of the settings, as typed
    std::optional<RespTecCTe> respTec;
};

DadosCTeOS lerCTeOS(Conexao& conexao, const Sessao& sessao, int codigo);

// "Lei da Transparencia: O valor aproximado de tributos incidentes sobre o preço deste servico é de
// R$1.234,50 Fonte: IBPT".
QString textoTransparencia(Currency tributos);

// Fills the model of a CT-e OS; the layout version stays the one the component is configured for. Throws
// Erro, filling nothing to be sent, for a series or CEP (company's or taker's) that is not a whole number,
// an insurance responsible other than the CT-e issuer (4) or the service taker (5), and a passenger transport
// without TAF or state registration.
void preencherCTeOS(fiscal::cte::TCTe& cte, const DadosCTeOS& d, const QDateTime& agora, int codigoNumerico);

class TdmCTe;

class CTesOS {
public:
    CTesOS(Conexao& conexao, const Sessao& sessao);

    // A new open row ("1") with the next number of the company's series (shared with the road CT-e and
    // reserved), today's date and time, passenger transport, the service taker responsible for insurance.
    int novo();
    // Removes a row novo() made that is still open and unsent (the user left the entry without a save).
    void descartarNovo(int codigo);
    std::optional<CTeOS> ler(int codigo);
    // Stores an open row as edited. Throws Erro with the message of the first missing field ("Informe o
    // Tomador do Serviço", "Informe o Transportador", "Informe o CFOP", "Informe o Municipio de Origem",
    // "Informe o Municipio de Destino"), for a number another row of the company's series holds, and for a
    // row that is not open.
    void gravar(const CTeOS& os);

    struct Linha {
        int codigo = 0;
        int numero = 0;
        QDate data;
        QString chave, protocolo, situacao;
        Currency total;
        QString xml;
    };
    // The list's filter: period, search on the chosen column (0 number, 1 date, 2 key, 3 protocol, 4 total,
    // 5 status) and order on it. Only CT-e OS rows ("1" to "5") of the session's company.
    struct Filtro {
        QDate de, ate;
        int coluna = 0;
        QString texto;
        bool decrescente = true;
    };
    QList<Linha> listar(const Filtro& filtro);

    struct Transmissao {
        enum class Resultado { Autorizado, Duplicidade, NaoEnviado };
        Resultado resultado = Resultado::NaoEnviado;
        QString mensagem;
    };
    // Transmits an open row: a stored key the authority reports authorised makes it "4" ("CT-e Já
    // Transmitida!") and sends nothing; otherwise the document is filled, signed and validated, its key and
    // signed XML stored, then sent; once authorised "2" with protocol, processed XML, date and time, and the
    // XML file written. Throws Erro "Cte não está Aberto!" for another status; validation, signing and
    // service errors raise with the row open.
    Transmissao transmitir(TdmCTe& dm, int codigo);

    // Cancels an authorised row by its event; "3" is committed only when the authority then reports the CT-e
    // cancelled (101), and the processed event returned. Throws Erro "Justificativa de cancelamento deve ter
    // mais de 15 caracteres!", "Cancelamento não foi realizado!" and for a row that is not "2".
    QString cancelar(TdmCTe& dm, int codigo, const QString& justificativa);

    // Voids the numbers of the company's series at the authority (model 67); each number's CT-e OS row of
    // the series becomes "5", a number without a row gets one; the voiding's PDF is written and returned.
    QString inutilizar(TdmCTe& dm, int ano, int serie, int inicial, int final, const QString& justificativa);

    // Asks the authority for a stored row; when it answers 100 the row becomes "2" with its protocol,
    // processed XML, date and time, the XML and PDF are written. Returns the answer's status and reason.
    std::pair<int, QString> recuperar(TdmCTe& dm, int codigo);

    int enviarCartaCorrecao(TdmCTe& dm, int codigo, const QList<CTesRodoviarios::Correcao>& correcoes);

    // The DACTE PDF of an authorised or cancelled row (and its XML file); returns the PDF.
    QString pdfDACTE(TdmCTe& dm, int codigo);
    void imprimir(TdmCTe& dm, int codigo);
    void enfileirarWhatsApp(TdmCTe& dm, int codigo, const QString& celular);

    QString serie(); // CTE_SERIE of the settings
    Lista tomadores();
    Lista transportadoras();
    Lista cfops();
    Lista cidades();

private:
    QString situacao(int codigo);
    Conexao& m_conexao;
    const Sessao& m_sessao; // the context's, followed as it changes
};

} // namespace ortaga::cte_docs
