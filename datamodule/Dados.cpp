#include "Dados.h"

#include "ConfigPadrao.h"
#include "FiltroSql.h"
#include "FirebirdEmbutido.h"
#include "GravaLog.h"
#include "Leitura.h"
#include "Mensagens.h"
#include "Numerador.h"
#include "Programa.h"
#include "Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QThread>

#include <optional>

namespace {

const char* const MsgSemBancoIni = "Não foi possível encontrar o arquivo Banco.ini em seu "
                                   "computador!\r\nEntre em contato com o suporte técnico";
const char* const MsgBancoIniSomenteLeitura =
    "Não foi possível criar o arquivo Banco.ini na pasta do programa:\r\n%1\r\nVerifique se a pasta permite "
    "gravação ou entre em contato com o suporte técnico.";
const char* const MsgSemServidorRede = "Não foi possível encontrar o Firebird no servidor %1, porta "
                                       "%2.\r\nVerifique se o servidor está ligado e "
                                       "acessível pela rede, ou entre em contato com o suporte técnico";
const char* const MsgSemConexao =
    "Não foi possível conectar com a base de dados!\r\nEntre em contato com o suporte técnico.";
const char* const MsgSemConexaoServidor =
    "Não foi possível conectar com a base de dados!\r\nServidor %1, porta %2, banco %3: o servidor não "
    "respondeu a tempo ou recusou a conexão.\r\nEntre em contato com o suporte técnico.";
const char* const MsgConfigurarRede =
    "Deseja alterar as configurações do sistema para acessar um Servidor em rede?";

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace

TDados::TDados(const QString& nomeConexao) : Conexao(nomeConexao), m_terminal(Getcomputer()) {
    criarConjuntos();
}

TDados::~TDados() = default;

bool TDados::servidorResponde() {
    const int porta = banco.porta > 0 ? banco.porta : 3050;
    for (int i = 0; i < std::max(1, verificacoesServidor); ++i) {
        QTcpSocket s;
        s.connectToHost(banco.ip, static_cast<quint16>(porta));
        const bool ok = s.waitForConnected(std::max(100, intervaloVerificacaoMs));
        s.abort();
        if (ok) {
            if (i > 0 && avisoConexao)
                avisoConexao(false);
            return true;
        }
        if (i == 0 && avisoConexao)
            avisoConexao(true);
        QCoreApplication::processEvents();
        if (i + 1 < verificacoesServidor)
            QThread::msleep(static_cast<unsigned long>(std::max(0, intervaloVerificacaoMs)));
    }
    if (avisoConexao)
        avisoConexao(false);
    return false;
}

bool TDados::DataModuleCreate() {
    using ortaga::Mensagens;
    const QString pasta = ortaga::pastaPrograma();

    // First run: the settings file of the embedded database next to the program. A folder the program may
    // not write to ends the start here, with that said (the database could not be made there either).
    const QString ini = QDir(pasta).filePath(QString::fromLatin1(ortaga::BancoIni::NomeArquivo));
    if (criarBancoIni && !QFile::exists(ini) && !ortaga::BancoIni::criarPadrao(pasta)) {
        GravaLog(QStringLiteral("Erro -18: não foi possível criar ") + ini);
        Mensagens::erro(u8(MsgBancoIniSomenteLeitura).arg(QDir::toNativeSeparators(pasta)));
        return false;
    }
    banco = ortaga::BancoIni::ler(pasta);
    if (!banco.existe)
        Mensagens::erro(u8(MsgSemBancoIni));

    // The program's own client settings also for a network server: its connect time-out among them.
    QString erroRaiz;
    if (ortaga::raizFirebird().isEmpty() &&
        !ortaga::prepararRaizFirebird(QDir(pasta).filePath(QStringLiteral("firebird")), &erroRaiz))
        GravaLog(QStringLiteral("Erro -19: ") + erroRaiz);
    const bool servidorOk = banco.embutido() || servidorResponde();
    if (!servidorOk)
        Mensagens::erro(u8(MsgSemServidorRede).arg(banco.ip).arg(banco.porta > 0 ? banco.porta : 3050));

    Conexao.configurar(banco, pasta);
    Conexao.aposConectar = [this] { CriptografaSenha(); };
    try {
        const QString arquivo = banco.caminhoBanco(pasta);
        // Only the first-run file is created; a missing file elsewhere (a mistyped path, a share not mounted)
        // takes the connection failure path instead of opening an empty shop.
        if (banco.existe && banco.bancoDePrimeiraExecucao(pasta) && !QFile::exists(arquivo)) {
            if (espera)
                espera(QStringLiteral("Criando o banco de dados, aguarde..."));
            const auto fim = qScopeGuard([this] {
                if (espera)
                    espera(QString());
            });
            ortaga::criarBancoNovo(arquivo, banco.usuario, banco.senha);
            bancoCriado = true;
        }
        // A network server that takes the connection may still keep the attach waiting until the time-out.
        const bool avisar = !banco.embutido() && servidorOk && avisoConexao;
        if (avisar)
            avisoConexao(true);
        const auto fimAviso = qScopeGuard([&] {
            if (avisar)
                avisoConexao(false);
        });
        Conexao.conectar();
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("Erro -18: ") + e.mensagem());
        // A network server is named with its port and database: the one place to look.
        Mensagens::erro(banco.embutido() ? u8(MsgSemConexao)
                                         : u8(MsgSemConexaoServidor)
                                               .arg(banco.ip)
                                               .arg(banco.porta > 0 ? banco.porta : 3050)
                                               .arg(banco.path));
        if (Mensagens::confirmacao(u8(MsgConfigurarRede)) && abrirConfiguracaoBanco)
            abrirConfiguracaoBanco();
        return false;
    }

    AtualizaDataBase();

    // The settings rows and the e-mail account in one transaction: each statement on its own would start and
    // end one, at two synchronous page writes each. What succeeded before a failure is kept. The company's
    // whole row (some 150 columns, a few hundred KB of the engine's memory) is read once a user has logged
    // in, for the session's company (AbreConjuntosEmpresa).
    std::optional<ortaga::Transacao> partida;
    try {
        partida.emplace(Conexao);
        ortaga::admin::criarConfigGlobal(Conexao);
        PassarServerPadrao();
        qryParametro->reabrir();
        TEmail::GetEmail(email, Conexao, idEmpresa);
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("Erro -20: ") + e.mensagem());
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -20: ") + QString::fromStdString(e.what()));
    }
    if (partida) {
        try {
            partida->commit();
        } catch (const ortaga::Erro& e) {
            GravaLog(QStringLiteral("Erro -20: ") + e.mensagem());
        }
    }
    return true;
}

void TDados::AbreConjuntosEmpresa() {
    if (!qryEmpresa->aberto() || !qryEmpresa->localizar(QStringLiteral("CODIGO"), idEmpresa)) {
        qryEmpresa->reabrir(); // also a company registered since it was opened (the first run)
        qryEmpresa->localizar(QStringLiteral("CODIGO"), idEmpresa);
    }
    if (!qryConfig->aberto() || qryConfig->campo(QStringLiteral("EMPRESA")).toInt() != idEmpresa) {
        qryConfig->fechar();
        qryConfig->parametro(QStringLiteral("ID"), idEmpresa);
        qryConfig->abrir();
    }
}

qint64 TDados::Numerador(const QString& Tabela, const QString& Campo, const QString& filtra,
                         const QString& where, const QString& Valor) {
    return ortaga::proximaChave(Conexao, Tabela, Campo, filtra, where, Valor);
}

void TDados::CriptografaSenha() {
    using namespace ortaga;
    // Read outside the program's transactions (a start with every password already stored ciphered writes
    // nothing); the pending ones are stored together.
    Leitura usuarios(Conexao, QStringLiteral("SELECT CODIGO, SENHA, ECAIXA FROM USUARIOS ORDER BY LOGIN"));
    usuarios.executar();
    struct Linha {
        QVariant codigo;
        QString senha;
    };
    std::vector<Linha> pendentes;
    while (usuarios.proximo())
        if (usuarios.valor(2).toString() != QLatin1String("C"))
            pendentes.push_back({usuarios.valor(0), usuarios.valor(1).toString()});
    if (pendentes.empty())
        return;
    TransacaoPropria t(Conexao);
    for (const Linha& l : pendentes)
        Conexao.executar(
            QStringLiteral("UPDATE USUARIOS SET SENHA = :SENHA, ECAIXA = 'C' WHERE CODIGO = :CODIGO"),
            {{QStringLiteral(":SENHA"), ortaga::Crypt(QStringLiteral("C"), l.senha)},
             {QStringLiteral(":CODIGO"), l.codigo}});
    t.commit();
}

void TDados::PassarServerPadrao() {
    using namespace ortaga;
    try {
        Consulta config(
            Conexao, QStringLiteral("SELECT SERVIDOR_APP, DATABASE_APP, USUARIO_APP, SENHA_APP FROM CONFIG"));
        config.executar();
        if (!config.proximo())
            return;
        bool completo = true;
        for (int i = 0; i < 4; ++i)
            completo = completo && !config.valor(i).toString().isEmpty();
        if (completo)
            return;
        QString vazio = ortaga::Crypt(QStringLiteral("C"), QString());
        if (vazio.isNull())
            vazio = QStringLiteral(""); // bound as empty text, not null
        // Already the empty set (every start after the first): nothing to store again.
        bool jaVazio = !config.query().isNull(0) && config.valor(0).toString().isEmpty();
        for (int i = 1; i < 4; ++i)
            jaVazio = jaVazio && !config.query().isNull(i) && config.valor(i).toString() == vazio;
        if (jaVazio)
            return;
        Conexao.executar(
            QStringLiteral("UPDATE CONFIG SET SERVIDOR_APP = '', DATABASE_APP = :V, USUARIO_APP = :V, "
                           "SENHA_APP = :V"),
            {{QStringLiteral(":V"), vazio}});
    } catch (...) {
    }
}

qint64 TDB::GetMaximo(const ortaga::Conexao& conexao, const QString& vTabela, const QString& vCampo,
                      const ortaga::Parametros& vCondicao) {
    using namespace ortaga;
    if (vTabela.trimmed().isEmpty() || vCampo.trimmed().isEmpty())
        throw Erro(QStringLiteral("Erro com a função Máximo, paramentros informados."));
    exigirIdentificador(vTabela.trimmed());
    exigirIdentificador(vCampo.trimmed());
    QString sql = QStringLiteral("SELECT MAX(%1) FROM %2 ").arg(vCampo.trimmed(), vTabela.trimmed());
    Parametros p;
    QStringList condicoes;
    for (const auto& [coluna, valor] : vCondicao) {
        exigirIdentificador(coluna);
        const QString nome = QStringLiteral(":P%1").arg(p.size() + 1);
        condicoes << coluna + QLatin1String(" = ") + nome;
        p.emplace_back(nome, valor);
    }
    if (!condicoes.isEmpty())
        sql += QLatin1String(" WHERE ") + condicoes.join(QLatin1String(" AND ")) + QLatin1Char(' ');
    try {
        Consulta c(conexao, sql);
        c.bind(p).executar();
        if (!c.proximo())
            return 1;
        return c.valor(0).toLongLong() + 1;
    } catch (const Erro& e) {
        throw Erro(QStringLiteral("Erro com a função Máximo, erro na execução :\r\n") + e.mensagem());
    }
}

void TDados::CriaPastas() {
    const QDir pasta(ortaga::pastaPrograma());
    static const char* const pastas[] = {
        "Temp",      "NFe/Inutilizacao", "CFe",         "CFe/PDF", "CFe/Venda",   "CFe/Cancelamento",
        "CFe/Envio", "CFe/Schemas",      "CFe/Remessa", "MFe",     "MFe/Entrada", "MFe/Saida"};
    for (const char* p : pastas) {
        const QString nome = QString::fromLatin1(p);
        if (!pasta.exists(nome))
            pasta.mkdir(nome); // the parent is not created: NFe/Inutilizacao only where NFe exists
    }
}
