#pragma once

#include "Crypt.h"
#include "Currency.h"
#include "db/BancoIni.h"
#include "db/Conexao.h"
#include "db/ConjuntoDados.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QUuid>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

// SMTP settings of the current company (VENDAS_PARAMETROS EMAIL*); the password is held in clear here.
struct TEmail {
    QString usuario;
    QString Senha;
    QString servidor;
    QString porta;
    bool SSL = false;
    bool TLS = false;

    // Fills the record from the VENDAS_PARAMETROS row of `empresa` (or the first row when 0); the stored
    // password is decrypted (Segredos.h), or unscrambled when an older version stored it.
    static void GetEmail(TEmail& email, const ortaga::Conexao& conexao, int empresa);
};

// SMTP settings filled once at start (later changes reach it at the next start).
extern TEmail FEmail;

// The data module of Ortaga: the one connection `Conexao`, login state and the services every screen calls.
class TDados {
public:
    explicit TDados(const QString& nomeConexao = QStringLiteral("Conexao"));
    ~TDados();
    TDados(const TDados&) = delete;
    TDados& operator=(const TDados&) = delete;

    ortaga::Conexao Conexao;

    // Shared datasets of the tables the program has (none is opened here; screens set their parameters,
    // filters and open them). Their events: defaults of new rows, keys, field rules and commits.
    using Conjunto = std::unique_ptr<ortaga::ConjuntoDados>;
    Conjunto qryEmpresa;       // EMPRESA with its city's state (VIRTUAL_ID_UF, VIRTUAL_UF)
    Conjunto qryConfig;        // VENDAS_PARAMETROS of one company (:ID)
    Conjunto qryTerminal;      // VENDAS_TERMINAIS of one computer (:NOME)
    Conjunto qryParametro;     // the CONFIG row
    Conjunto qryVersao;        // VENDAS_TERMINAIS of one computer (:VT)
    Conjunto qryUsuarios;      // USUARIOS by login
    Conjunto qryPesqUsuario;   // USUARIOS: code and login
    Conjunto qryPesqEmp;       // EMPRESA: code and trade name
    Conjunto qryCidade;        // CIDADE by name
    Conjunto qryBuscaCidade;   // one CIDADE by code (:CODIGO)
    Conjunto qryUF;            // states present in CIDADE
    Conjunto qryPaises;        // PAISES by name
    Conjunto qryIdiomas;       // IDIOMAS by description
    Conjunto qryEtq_Campos;    // ETIQUETA_CAMPOS of one label (:ID)
    Conjunto qryProdImpPadrao; // PRODUTO_IMPOSTOS_PADRAO of one company (:EMPRESA)
    Conjunto qryCompra;        // COMPRA of one company (:ID) with the supplier's RAZAO and CNPJ; TTOTAL

    // Start of the data module: reads Banco.ini, prepares the engine, connects (creating the embedded
    // database on first run), upgrades the schema and loads the first rows. False when the connection failed
    // (the program must end; vFechaPrograma is set).
    bool DataModuleCreate();

    // Hooks filled by other modules: the database settings form (asked for after a failed connection) and
    // the loading of the start-up rows.
    std::function<void()> abrirConfiguracaoBanco;
    std::function<void()> carregarLinhasIniciais;

    // Server mode: checks of the server port before connecting (the waiting notice shows after the first
    // failed one) and the pause between checks.
    int verificacoesServidor = 12;
    int intervaloVerificacaoMs = 500;
    std::function<void(bool visivel)> avisoConexao; // shows/hides the waiting notice

    // Next key: greatest `Campo` of `Tabela` plus one (within `where` = `Valor` when `filtra` is "S"), 1 when
    // there is no row. The key is reserved, so two connections asking at once never receive the same one.
    qint64 Numerador(const QString& Tabela, const QString& Campo, const QString& filtra = QStringLiteral("N"),
                     const QString& where = QString(), const QString& Valor = QString());

    // Scrambles every clear user password (USUARIOS.ECAIXA other than "C"); errors propagate.
    void CriptografaSenha();
    // Clears the four web sales-app settings of CONFIG unless all are filled; never raises.
    void PassarServerPadrao();
    // Schema upgrade at start: runs scriptUBD.txt when it lies next to the program, else the built-in script
    // when CONFIG.VERSAO is older than the program; writes updateDatabase.log; raises the version only when
    // every statement ran. Raises nothing (failures are logged and shown).
    void AtualizaDataBase();
    // Back-fills the names copied into document rows ("compra", "orcamento", "os", "nfe"); commits each row.
    void AjustaCamposNovos(const QString& tela);
    // Version of a program file ("1.0.0" when unknown); the running program's own version for an empty path.
    static QString GetBuildInfo(const QString& Prog = QString());

    // Creates the missing fiscal working folders under the program folder (each by itself; never fails).
    static void CriaPastas();
    // Switches the look of every window to the named style ("Windows", the plain look, for any other name);
    // returns the style applied.
    static QString ConfiguraEstilo(const QString& Estilo);

    // Terminal row of this computer (VENDAS_TERMINAIS, keyed by the computer name).
    static QString Getcomputer();
    static QString enderecoLocal();
    // Creates this computer's row with its defaults or refreshes it (login); failures are logged only.
    void CriaTerminal(int Response_IP);
    // Reloads CdsTerminal with this computer's row (empty when there is none).
    void AbreTerminal();
    // Reloads the row and sets FTIpoPDV ("DELIVERY", "RESTAURANTE" or "PDV").
    void ChecaPDV();
    void AtualizaTerminal();
    void LimpaTerminais();
    void LimpaTEF(const QString& a);
    bool checanfce(int codigo, const QString& serie);
    // Network card address of an IPv4 address on the local network ("00-1A-2B-3C-4D-5E"); empty text and a
    // non-zero ErrCode when nothing answers.
    static QString GetMacAddr(const QString& IPAddress, int& ErrCode);
    // The database server; this computer's address for "localhost", "127.0.0.1" or an embedded database.
    QString ServidorBD() const;
    QVariantMap CdsTerminal;
    QDate FDataSistema;
    // Creates the company's VENDAS_PARAMETROS row when it has none (set by the administration module).
    std::function<void(int empresa)> criarParametrosEmpresa;

    // Processes and programs.
    static void GetOpenProcess(QStringList& List);
    // Starts a program without waiting (no elevation on this platform); false when it cannot start.
    static bool RunAsAdmin(const QString& filename, bool Visible, const QString& Parameters = QString());
    // Runs the command line and returns when it ends, keeping the windows alive; throws when it cannot start.
    static void ExecuteAndWaitEx(const QString& CommandLine);
    // Runs the command line and returns its exit code, -1 when it cannot start.
    static int WinExecAndWait32(const QString& Filename, int Visibility = 1);
    // Runs the program updater with the running version (set by the administration module).
    void AtualizarSistemaFTP();
    std::function<void(const QString& versao)> atualizadorSistema;

    // Adds the missing cities of every state present in CIDADE (but DF) from the official municipality list.
    void AtualizaCidades();
    struct CidadeIBGE {
        int codigo = 0;
        QString nome;
        int codUF = 0;
        QString uf;
    };
    // Inserts the cities of `uf` missing from CIDADE; a failure is logged and shown and ends that state.
    void OrtaIBGE1BuscaEfetuada(const QString& uf, const QList<CidadeIBGE>& cidades);
    // The municipality list of one state; throws ortaga::Erro when the service cannot be read.
    static QList<CidadeIBGE> buscarCidadesIBGE(const QString& uf);

    // Mails an error report to the support mailbox ([SuporteEmail] of Configuracoes.ini); a failure is shown in
    // a plain message box.
    void EnviaErro(const QString& sTexto);
    QString corpoEnviaErro(const QString& sTexto);

    // Commits the shared connection's open transaction.
    void Commit() { Conexao.commit(); }

    static QString Crypt(const QString& Action, const QString& Src) { return ortaga::Crypt(Action, Src); }

    // Login state and hand-back fields.
    QString aMenu;
    QWidget* vForm = nullptr;
    int idUsuario = 0;
    QString vUsuario;
    bool eSupervisor = false;
    int idEmpresa = 0;
    bool vAutorizar = false;
    QString aUsuario;
    bool vFechaPrograma = false;
    bool vRetaguarda = false;
    bool VersaoLibera = false;
    bool vLiberaProduto = false;
    bool vLiberaPessoa = false;
    QString FTIpoPDV = QStringLiteral("PDV");
    QString nometerminal;
    int aTag = 0;
    int vCodProduto = 0;
    int vCodGrupo = 0;
    Currency vPrecoProduto;

    // Database location read at start.
    ortaga::BancoIni banco;

    // Code of the label whose fields qryEtq_Campos shows (the label register sets it with the :ID parameter).
    QVariant etiquetaAtual;

private:
    bool servidorResponde();
    void criarConjuntos();
};

// True when a running process has that executable name (case ignored; ".exe" optional).
bool VerificaExeWin(const QString& sFileName);
// Description of the operating system: product name, version and kernel joined by three spaces.
QString ObterVersaoSO();

// The running data module (set by TDados' constructor, cleared by its destructor).
extern TDados* Dados;

// Next value of a column: greatest `vCampo` of `vTabela` plus one within the conditions (column = value,
// values bound), 1 when there is no row.
class TDB {
public:
    static qint64 GetMaximo(const ortaga::Conexao& conexao, const QString& vTabela, const QString& vCampo,
                            const ortaga::Parametros& vCondicao = {});
};

class TUtil {
public:
    static QUuid GetGUID() { return QUuid::createUuid(); }
};
