#pragma once

#include "Currency.h"
#include "Erro.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// Our own TEF component: it talks to the card-payment manager installed at the terminal and treats its host
// as the fiscal printer ("ECF") through events. Two kinds of managers are spoken here:
//  - file exchange: the request is written to a temporary file and renamed to the request file; the manager
//    confirms receipt with the status file and answers in the answer file;
//  - socket (VeSPague): the same request text over TCP to the manager on this machine.
// Messages are lines "NNN-NNN = value" closed by "999-999 = 0". Approved transactions stay pending (kept in
// memory and in one file each under `PastaPendentes`) until they are confirmed or undone; transactions left
// pending by a program that ended before resolving them are resolved by the next `Inicializar`.
namespace ortaga::tef {

class ETEFException : public ortaga::Erro {
public:
    using ortaga::Erro::Erro;
};

enum TOrtaTEFTipo {
    gpNenhum,
    gpTefDial,
    gpTefDisc,
    gpHiperTef,
    gpCliSiTef,
    gpTefGpu,
    gpVeSPague,
    gpBanese,
    gpTefAuttar,
    gpGoodCard,
    gpFoxWin,
    gpCliDTEF,
    gpPetrocard,
    gpCrediShop,
    gpTicketCar,
    gpConvCard,
    gpCappta,
    gpPayGo,
    gpPayGoWeb,
    gpCliSiTefModular,
    gpTefDirecao,
    gpTefDialScopeGetcard,
    gpTefElgin,
};
QString NomeGerenciador(TOrtaTEFTipo gp); // "gpTefDial", ...

enum TOperacaoECF {
    opeAbreGerencial,
    opePulaLinhas,
    opeSubTotalizaCupom,
    opeFechaCupom,
    opeCancelaCupom,
    opeFechaGerencial,
    opeFechaVinculado,
    opeImprimePagamentos,
};
QString NomeOperacaoECF(TOperacaoECF op); // "opeAbreGerencial", ...

enum TInfoECF { ineSubTotal, ineEstadoECF, ineTotalAPagar };

enum TOperacaoMensagem {
    opmOK,
    opmYesNo,
    opmExibirMsgOperador,
    opmRemoverMsgOperador,
    opmExibirMsgCliente,
    opmRemoverMsgCliente,
    opmDestaqueVia,
};

enum TTipoRelatorio { trGerencial, trVinculado };

// The files of one file-exchange manager, relative to the exchange root (the stand-in of the Windows drive).
struct ArquivosTEF {
    QString requisicao, temporario, status, resposta, programa;
};
// The design-time files of a file-exchange manager; nullopt for the other managers.
std::optional<ArquivosTEF> ArquivosPadrao(TOrtaTEFTipo gp);
// The managers this build reaches: the file-exchange ones and the socket one; the library managers are not.
bool GerenciadorDisponivel(TOrtaTEFTipo gp);

// A message sent to the manager.
struct TRequisicaoTEF {
    QString Header;
    int ID = 0;
    QList<std::pair<QString, QString>> Campos; // "NNN-NNN" and value, in order
    void GravaInformacao(int campo, int sequencia, const QString& valor);
    QString texto() const;
};

// An answer of the manager.
struct TRespostaTEF {
    QString Header;
    int ID = 0;
    bool Aprovada = false;
    QString NSU, Rede, Autorizacao, TextoEspecialOperador, TextoEspecialCliente;
    struct {
        QString CNPJCredenciadora;
    } NFCeSAT;
    bool Debito = false, Credito = false;
    Currency ValorTotal;
    QStringList ImagemComprovante1aVia, ImagemComprovante2aVia;
    QString Gerenciador; // NomeGerenciador of the manager that approved it
    QString Referencia;  // the host's own reference, kept with a pending transaction
    QMap<QString, QString> Campos;

    static TRespostaTEF ler(const QString& texto);
    QString texto() const; // what the pending-transaction file holds
};

class TOrtaTEFD {
public:
    TOrtaTEFD();

    // Settings.
    int EsperaSTS = 7;        // seconds to wait for the manager's status file
    int EsperaResposta = 600; // seconds to wait for an answer once the manager took the request
    QString ArqLOG;           // the component's own log file; empty: none
    QString RaizTroca;        // folder standing for the Windows drive of the exchange files
    QString PastaPendentes;   // pending-transaction files
    QString EnderecoSocket = QStringLiteral("127.0.0.1");
    int PortaSocket = 60906;
    Currency TrocoMaximo;
    bool ImprimirViaClienteReduzida = false, MultiplosCartoes = false;
    int NumeroMaximoCartoes = 0;
    struct {
        QString RazaoSocial, RegistroCertificacao, NomeAplicacao, VersaoAplicacao;
    } Identificacao;
    bool SuportaDesconto = false, SuportaSaque = false, SuportaReajusteValor = false,
         SuportaNSUEstendido = false, SuportaViasDiferenciadas = false;
    bool AutoEfetuarPagamento = false, AutoFinalizarCupom = false;
    bool ConfirmarTransacoesPendentes = false; // pending transactions of an earlier run: confirm, else undo
    QMap<int, QString> ParametrosAdicionais;   // PayGoWeb
    int OperacaoCRT = 0;                       // CliSiTef
    QString PinPadIdentificador;
    QString PinPadChaveAcesso; // secret: never written to the log nor to a file
    QString Referencia;        // kept with the transactions approved while it is set

    // Clock and wait of the dialogue; tests replace them (a wait there drives a simulated manager).
    std::function<QDateTime()> Relogio;
    std::function<void(int ms)> Esperar;

    // Events; every one may be empty.
    std::function<void(const QString& arquivo, int segundos)> OnAguardaResp;
    // Returns the answer of a Yes/No question (true: Yes); ignored for other kinds.
    std::function<bool(TOperacaoMensagem, const QString&)> OnExibeMsg;
    std::function<void(bool bloqueia)> OnBloqueiaMouseTeclado;
    std::function<int(TOperacaoECF)> OnComandaECF;
    std::function<int(Currency)> OnComandaECFSubtotaliza;
    std::function<int(const QString& indice, Currency valor)> OnComandaECFPagamento;
    std::function<int(const QString& coo, const QString& indice, Currency valor)> OnComandaECFAbreVinculado;
    std::function<int(TTipoRelatorio, int via, const QStringList& linhas)> OnComandaECFImprimeVia;
    std::function<QString(TInfoECF)> OnInfoECF;
    std::function<void(TRequisicaoTEF&)> OnAntesFinalizarRequisicao;
    std::function<void(const QList<TRespostaTEF>&)> OnDepoisConfirmarTransacoes;
    std::function<void(const QList<TRespostaTEF>&)> OnDepoisCancelarTransacoes;
    std::function<void(const QString&)> OnGravarLog;

    // Chooses the manager and checks that it answers (ETEFException when it does not); pending
    // transactions left by an earlier run are then confirmed or undone (ConfirmarTransacoesPendentes).
    void Inicializar(TOrtaTEFTipo gp);
    TOrtaTEFTipo GPAtual() const { return m_gp; }
    bool Inicializado() const { return m_gp != gpNenhum; }

    // A card payment; true when approved (the transaction is then pending).
    bool CRT(Currency valor, const QString& indiceECF, const QString& documentoVinculado = {}, int moeda = 0);
    // The manager's administrative menu; true when the manager did it. Its slips (both copies) go through
    // the ECF events as a management report, then the operation is confirmed; an event that fails undoes
    // it and raises ETEFException.
    bool ADM();
    // A text typed by the customer on the pin pad ("F": a CPF); empty when none.
    QString CDP(const QString& tipo);

    // Prints the receipts of every pending transaction through the ECF events, then confirms them. An event
    // that answers failure raises ETEFException and leaves them pending.
    void ImprimirTransacoesPendentes();
    // Undoes every pending transaction.
    void CancelarTransacoesPendentes();
    const QList<TRespostaTEF>& RespostasPendentes() const { return m_pendentes; }
    bool MouseTecladoBloqueados() const { return m_bloqueado; }
    void BloquearMouseTeclado(bool bloqueia);

private:
    bool porArquivo() const;
    // Sends a request and returns the answer; nullopt when the manager did not take it.
    std::optional<TRespostaTEF> enviar(TRequisicaoTEF req, bool esperaResposta = true);
    std::optional<TRespostaTEF> enviarArquivo(const TRequisicaoTEF& req, bool esperaResposta);
    std::optional<TRespostaTEF> enviarSocket(const TRequisicaoTEF& req);
    QString caminho(const QString& relativo) const;
    void gravarPendente(const TRespostaTEF& r);
    void apagarPendente(const TRespostaTEF& r);
    void resolver(TRespostaTEF r, bool confirmar);
    void resolverAnteriores();
    void log(const QString& linha);
    void mensagem(TOperacaoMensagem op, const QString& texto);
    QDateTime agora() const;
    void esperar();

    TOrtaTEFTipo m_gp = gpNenhum;
    ArquivosTEF m_arquivos;
    QList<TRespostaTEF> m_pendentes;
    int m_proximoId = 0;
    bool m_bloqueado = false;
};

} // namespace ortaga::tef
