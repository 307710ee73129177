/*
 * Declares a component that owns its settings, driver, last answer and current documents, and an
 * abstract printer linked to it by plain pointers on both sides. Callers set Config and
 * ConfigArquivos, choose a model, initialize and then send commands; each returns the answer's
 * text and leaves the parsed form in Resposta. Event handlers can supply secrets, session numbers,
 * folders or whole answers. The settings objects point back to the component, which outlives them
 * because it owns them.
 */
#pragma once

// The SAT component: the one object through which the program talks to a SAT fiscal device. It gives every
// command a session number, runs it in one frame (busy flag, log, decoding, parsing, session check and
// recovery) and turns accepted sales and cancellations into the document models and into XML files.

#include "CFe.h"
#include "CFeCanc.h"
#include "Currency.h"
#include "DFeSSL.h"
#include "Rede.h"
#include "SATClass.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <random>

namespace ortaga::fiscal::sat {

class TOrtaIntegrador;
class TOrtaSATExtrato;

// satNenhum is the starting value, and Inicializar refuses it. The other two select the driver
// class by calling convention.
enum class TOrtaSATModelo { satNenhum, satDinamico_cdecl, satDinamico_stdcall };

// Values that InicializaCFe copies into a new sale, plus the code page of the device's texts and
// the signature library. Later changes do not reach a sale already started.
class TOrtaSATConfig {
public:
    // The owner must be a TOrtaSAT.
    explicit TOrtaSATConfig(TOrtaSAT* owner);

    // Zero or less tells Inicializar to fill this in from the device's status answer.
    Currency infCFe_versaoDadosEnt;
    QString ide_CNPJ;
    int ide_numeroCaixa = 0;
    TOrtaTipoAmbiente ide_tpAmb = TOrtaTipoAmbiente::taHomologacao;
    QString emit_CNPJ;
    QString emit_IE;
    QString emit_IM;
    TRegTrib emit_cRegTrib = TRegTrib::RTSimplesNacional;
    TRegTribISSQN emit_cRegTribISSQN = TRegTribISSQN::RTISSMicroempresaMunicipal;
    TindRatISSQN emit_indRatISSQN = TindRatISSQN::irSim;
    QString ArqSchema;

    bool EhUTF8() const { return m_paginaDeCodigo == 65001; }
    void SetEhUTF8(bool v);
    quint16 PaginaDeCodigo() const { return m_paginaDeCodigo; }
    void SetPaginaDeCodigo(quint16 v) { m_paginaDeCodigo = v; }
    TSSLXmlSignLib XmlSignLib() const { return m_xmlSignLib; }
    void SetXmlSignLib(TSSLXmlSignLib v);

    void Clear();

private:
    TOrtaSAT* m_owner;
    // 65001 stands for UTF-8; with every other value, 0 included, texts are converted as Latin-1.
    quint16 m_paginaDeCodigo = 0;
    TSSLXmlSignLib m_xmlSignLib = TSSLXmlSignLib::xsNone;
};

// Which documents are saved, in which folders and under which names.
class TOrtaSATConfigArquivos {
public:
    // The owner must be a TOrtaSAT.
    explicit TOrtaSATConfigArquivos(TOrtaSAT* owner);

    // SalvarCFe and SalvarCFeCanc store the documents the device returns; SalvarEnvio stores the
    // data of both commands before they go out.
    bool SalvarCFe = false;
    bool SalvarCFeCanc = false;
    bool SalvarEnvio = false;
    bool SepararPorCNPJ = false;
    bool SepararPorModelo = false;
    bool SepararPorAno = false;
    // Put directly before the 44-digit key in file names, so a prefix with a slash or two dots in
    // a row is refused when the name is built.
    QString PrefixoArqCFe;
    QString PrefixoArqCFeCanc;

    bool SepararPorMes() const { return m_porMes; }
    void SetSepararPorMes(bool v);
    bool SepararPorDia() const { return m_porDia; }
    void SetSepararPorDia(bool v);

    // Empty folders read as the program folder plus "Vendas", "Cancelamentos" or "Enviado", then kept.
    QString PastaCFeVenda();
    void SetPastaCFeVenda(const QString& v) { m_pastaVenda = limparPasta(v); }
    QString PastaCFeCancelamento();
    void SetPastaCFeCancelamento(const QString& v) { m_pastaCanc = limparPasta(v); }
    QString PastaEnvio();
    void SetPastaEnvio(const QString& v) { m_pastaEnvio = limparPasta(v); }

    // The document folder under `base` by the levels set, ending in "/".
    QString CalcPath(const QString& base, const QString& cnpj, const QDateTime& data);

    void Clear();

private:
    static QString limparPasta(const QString& v);

    TOrtaSAT* m_owner;
    bool m_porMes = false;
    bool m_porDia = false;
    QString m_pastaVenda;
    QString m_pastaCanc;
    QString m_pastaEnvio;
};

// The receipt printer the component prints through.
class TOrtaSATExtrato {
public:
    // Unlinks itself from the component, so a printer may be destroyed before it.
    virtual ~TOrtaSATExtrato();
    virtual void ImprimirExtrato() = 0;
    virtual void ImprimirExtratoCancelamento() = 0;

    TOrtaSAT* OrtaSAT() const { return m_sat; }

private:
    friend class TOrtaSAT;
    // Written only by TOrtaSAT::SetExtrato and the component's destructor through it, which keep
    // it equal to the component's m_extrato.
    TOrtaSAT* m_sat = nullptr;
};

class TOrtaSAT {
public:
    TOrtaSAT();
    ~TOrtaSAT();
    // Not copyable: the settings and the driver hold a pointer to this very object.
    TOrtaSAT(const TOrtaSAT&) = delete;
    TOrtaSAT& operator=(const TOrtaSAT&) = delete;

    // Settings.
    TOrtaIntegrador* Integrador = nullptr;
    // When false, a wrong session number or a missing answer is only logged, and the answer is
    // used as it came.
    bool ValidarNumeroSessaoResposta = false;
    // Number of recovery queries allowed before the command throws; 0 throws at the first
    // mismatch.
    int NumeroTentativasValidarSessao = 1;
    // Left empty, no log file is written; OnGravarLog is called either way.
    QString ArqLOG;
    // Where a device library may be loaded from, and its optional pinned digest.
    TPoliticaBibliotecaSAT PoliticaBiblioteca = TPoliticaBibliotecaSAT::Padrao();

    TOrtaSATModelo Modelo() const { return m_modelo; }
    void SetModelo(TOrtaSATModelo v);
    const QString& NomeDLL() const { return m_nomeDLL; }
    void SetNomeDLL(const QString& v);
    TOrtaSATExtrato* Extrato() const { return m_extrato; }
    // The printer is not owned; null unlinks the current one.
    void SetExtrato(TOrtaSATExtrato* e);

    TOrtaSATConfig& Config() { return *m_config; }
    TOrtaSATConfigArquivos& ConfigArquivos() { return *m_configArquivos; }
    TRede& Rede() { return m_rede; }

    // Events.
    std::function<void(const QString& linha, bool& tratado)> OnGravarLog;
    std::function<void(QByteArray& codigo)> OnGetcodigoDeAtivacao;
    std::function<void(QByteArray& sign)> OnGetsignAC;
    std::function<void(int& sessao)> OnGetNumeroSessao;
    std::function<void()> OnAguardandoRespostaChange;
    // This and the next four handlers can answer in place of the device; an answer left empty
    // sends the command to the driver.
    std::function<void(const QString& dados, QString& resposta)> OnEnviarDadosVenda;
    std::function<void(const QString& dados, QString& resposta)> OnCancelarUltimaVenda;
    std::function<void(const QString& dados, QString& resposta)> OnConsultarNumeroSessao;
    std::function<void(QString& resposta)> OnConsultaStatusOperacional;
    std::function<void(QString& resposta)> OnConsultarSAT;
    std::function<void(int codigo, const QString& mensagem)> OnMensagemSEFAZ;
    // May rewrite `pasta`; a missing final slash is added afterwards.
    std::function<void(QString& pasta, const QString& cnpj, const QDateTime& data)> OnCalcPath;

    // State.
    int numeroSessao() const { return m_numeroSessao; }
    bool Inicializado() const { return m_inicializado; }
    bool AguardandoResposta() const { return m_aguardando; }
    const QString& RespostaComando() const { return m_respostaComando; }
    // Overwritten by each command, including a recovery query, so read it before sending the next
    // one.
    TOrtaSATResposta& Resposta() { return m_resposta; }
    TOrtaSATStatus& Status() { return m_status; }
    TCFe& CFe() { return m_cfe; }
    TCFeCanc& CFeCanc() { return m_cfeCanc; }
    // The reference is valid only until SetModelo changes the driver.
    TOrtaSATClass& SAT() { return *m_driver; }
    TDFeSSL& SSL() { return m_ssl; }
    QByteArray codigoDeAtivacao() const;
    QByteArray signAC() const;
    const QString& PrefixoCFe() const { return m_prefixoCFe; }

    void Inicializar();
    void DesInicializar();
    void InicializaCFe(TCFe* cfe = nullptr);

    QString ConsultarSAT();
    QString ConsultarStatusOperacional();
    QString EnviarDadosVenda();
    QString EnviarDadosVenda(const QByteArray& dadosVenda);
    QString CancelarUltimaVenda();
    QString CancelarUltimaVenda(const QByteArray& chave, const QByteArray& dadosCancelamento);
    QString ConsultarNumeroSessao(int cNumeroDeSessao);
    void CFe2CFeCanc();
    void ImprimirExtrato();
    void ImprimirExtratoCancelamento();

    QString CalcCFeNomeArq(const QString& pasta, const QString& nome = {}, const QString& sufixo = {},
                           const QString& extensao = QStringLiteral(".xml"));
    QString CalcCFeCancNomeArq(const QString& pasta, const QString& nome = {}, const QString& sufixo = {},
                               const QString& extensao = QStringLiteral(".xml"));
    QString GetNomeModeloCFe() const { return QStringLiteral("CFe"); }
    // The device's layout version; throws when the status query fails or gives no version.
    Currency VerificarVersaoSAT();

    void DoLog(const QString& texto);

private:
    using Evento = std::function<void(const QString& dados, QString& resposta)>;
    void iniciaComando();
    QString executar(const QString& dados, const Evento& evento, const std::function<QByteArray()>& driver,
                     const std::function<void()>& depois = {});
    // `buscar` false: the command failed on this side, there is no answer to look for.
    QString finalizaComando(const QByteArray& bruta, bool buscar = true);
    void setAguardando(bool v, bool notificar = true);
    QString decodificar(const QByteArray& bytes) const;
    void decodificarVenda();
    void decodificarCancelamento();
    QString textoParaLog(const QString& texto) const;
    QString pastaDocumento(const QString& pasta, const QString& cnpj, const QDate& data);
    static void gravar(const QString& arquivo, const QByteArray& dados);

    TOrtaSATModelo m_modelo = TOrtaSATModelo::satNenhum;
    QString m_nomeDLL;
    TOrtaSATExtrato* m_extrato = nullptr;
    std::unique_ptr<TOrtaSATConfig> m_config;
    std::unique_ptr<TOrtaSATConfigArquivos> m_configArquivos;
    TRede m_rede;
    TOrtaSATResposta m_resposta;
    TOrtaSATStatus m_status;
    TCFe m_cfe;
    TCFeCanc m_cfeCanc;
    TDFeSSL m_ssl;
    // Replaced by SetModelo, which is refused while initialized, so the driver cannot change under
    // a running session.
    std::unique_ptr<TOrtaSATClass> m_driver;
    // Reseeded by each successful driver start, so session numbers do not repeat the same series
    // from run to run.
    std::mt19937 m_aleatorio;

    int m_numeroSessao = 0;
    bool m_inicializado = false;
    // True from iniciaComando to finalizaComando. As a plain bool it stops a handler from starting
    // a second command, but it does not synchronize threads.
    bool m_aguardando = false;
    QString m_respostaComando;
    QByteArray m_respostaBruta;
    QString m_prefixoCFe = QStringLiteral("CFe");
    // Text of the command about to run, set before iniciaComando logs it and emptied by
    // finalizaComando.
    QString fsComandoLog;
    // Session being recovered or queried; 0 during other commands.
    int fsSessaoAVerificar = 0;
    // Failed session checks in a row. It lives across the nested calls of one recovery, which is
    // what bounds their depth.
    int fsErrosSessaoCount = 0;
};

} // namespace ortaga::fiscal::sat
