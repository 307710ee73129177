#pragma once

#include "BancoIni.h"
#include "Conexao.h"
#include "ConjuntoDados.h"
#include "Crypt.h"
#include "Currency.h"
#include "EmailEmpresa.h"
#include "Sessao.h"

#include <QDate>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class QWidget;

namespace ortaga {
class Contexto;
}

// The data module of Ortaga: the one connection `Conexao`, the session, the shared datasets of the settings
// tables, key numbering, the start-up (connection, schema upgrade, first rows) and this computer's terminal
// row. Services of a screen family live in their own units and take the connection and the session they need.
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
    // After a login: the company list positioned on the session's company and that company's fiscal
    // settings row (qryConfig), each reopened when closed or showing another company.
    void AbreConjuntosEmpresa();
    // Every shared dataset above.
    QList<ortaga::ConjuntoDados*> conjuntos() const;

    // Start of the data module: reads Banco.ini, prepares the engine, connects (creating the embedded
    // database on first run), upgrades the schema and loads the first rows. False when the connection failed
    // (the program must end).
    bool DataModuleCreate();
    // The program's start writes the first run's Banco.ini when there is none (tests leave the file to the
    // test).
    bool criarBancoIni = false;
    // True when this start created the first-run database file (it holds nothing of the shop yet).
    bool bancoCriado = false;

    // The database settings window (asked for after a failed connection); set by the program.
    std::function<void()> abrirConfiguracaoBanco;

    // Server mode: checks of the server port before connecting (the waiting notice shows after the first
    // failed one) and the pause between checks.
    int verificacoesServidor = 12;
    int intervaloVerificacaoMs = 500;
    std::function<void(bool visivel)> avisoConexao; // shows/hides the waiting notice
    // Shows a wait message while the start works for long (the first run's database); empty text hides it.
    std::function<void(const QString& texto)> espera;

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
    // Version of a program file ("1.0.0" when unknown); the running program's own version for an empty path.
    static QString GetBuildInfo(const QString& Prog = QString());

    // Creates the missing fiscal working folders under the program folder (each by itself; never fails).
    static void CriaPastas();

    // Terminal row of this computer (VENDAS_TERMINAIS, keyed by the computer name).
    static QString Getcomputer();
    // Creates this computer's row with its defaults or refreshes it (login); failures are logged only.
    void CriaTerminal(int Response_IP);
    // Reloads CdsTerminal with this computer's row (empty when there is none).
    void AbreTerminal();
    // Reloads the row and returns the terminal's sale mode (tipoPDV of the row).
    QString ChecaPDV();
    // Sale mode of a terminal row: "DELIVERY" when DELIVERY is "S", else "RESTAURANTE" when RESTAURANTE is
    // "S", else "PDV".
    static QString tipoPDV(const QString& delivery, const QString& restaurante);
    void AtualizaTerminal();
    // The NFC-e series of this computer's row (created when missing), as the first run asks it.
    void definirSerieNFCe(const QString& serie);
    void LimpaTerminais();
    // The database server; this computer's address for "localhost", "127.0.0.1" or an embedded database.
    QString ServidorBD() const;
    QVariantMap CdsTerminal;
    QDate FDataSistema;

    // Commits the shared connection's open transaction.
    void Commit() { Conexao.commit(); }

    static QString Crypt(const QString& Action, const QString& Src) { return ortaga::Crypt(Action, Src); }

    // Who is working; the login fills it and screens are handed it. The four names after it are the same
    // values under the names other screens know them by.
    ortaga::Sessao sessao;
    int& idUsuario = sessao.usuario;
    QString& vUsuario = sessao.login;
    bool& eSupervisor = sessao.supervisor;
    int& idEmpresa = sessao.empresa;

    // This computer's name in VENDAS_TERMINAIS, read once when the data module is made.
    const QString& terminal() const { return m_terminal; }
    // Works on another computer's row from here on (a test standing in for several terminals).
    void usarTerminal(const QString& nome) { m_terminal = nome; }

    // SMTP settings of the company, read at start (later changes reach it at the next start).
    TEmail email;

    // Database location read at start.
    ortaga::BancoIni banco;

private:
    QString m_terminal;
    bool servidorResponde();
    void criarConjuntos();
};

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
