#include "Dados.h"

#include "Configuracoes.h"
#include "Formatos.h"
#include "GravaLog.h"
#include "Programa.h"
#include "Segredos.h"
#include "db/FiltroSql.h"
#include "db/FirebirdEmbutido.h"
#include "db/Schema.h"
#include "ui/Mensagens.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QSysInfo>
#include <QTcpSocket>
#include <QThread>

TDados* Dados = nullptr;
TEmail FEmail;

namespace {

const char* const MsgSemBancoIni =
    "Não foi possível encontrar o arquivo Banco.ini em seu computador!\r\nEntre em contato com o suporte técnico";
const char* const MsgSemServidor =
    "Não foi possível encontrar o Firebird instalado em seu computador.\r\nEntre em contato com o suporte técnico";
const char* const MsgSemConexao =
    "Não foi possível conectar com a base de dados!\r\nEntre em contato com o suporte técnico.";
const char* const MsgConfigurarRede = "Deseja alterar as configurações do sistema para acessar um Servidor em rede?";

QString u8(const char* s) { return QString::fromUtf8(s); }

// Reservations older than this are taken over by any connection (the caller gave up without inserting).
constexpr int MinutosReserva = 10;

} // namespace

TDados::TDados(const QString& nomeConexao) : Conexao(nomeConexao)
{
    criarConjuntos();
    if (!Dados)
        Dados = this;
}

TDados::~TDados()
{
    if (Dados == this)
        Dados = nullptr;
}

bool TDados::servidorResponde()
{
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

bool TDados::DataModuleCreate()
{
    using ortaga::Mensagens;
    const QString pasta = ortaga::pastaPrograma();

    banco = ortaga::BancoIni::ler(pasta);
    if (!banco.existe)
        Mensagens::erro(u8(MsgSemBancoIni));

    if (banco.embutido()) {
        QString erro;
        if (ortaga::raizFirebird().isEmpty() &&
            !ortaga::prepararRaizFirebird(QDir(pasta).filePath(QStringLiteral("firebird")), &erro))
            GravaLog(QStringLiteral("Erro -19: ") + erro);
    } else if (!servidorResponde()) {
        Mensagens::erro(u8(MsgSemServidor));
    }

    Conexao.configurar(banco, pasta);
    Conexao.aposConectar = [this] { CriptografaSenha(); };
    try {
        const QString arquivo = banco.caminhoBanco(pasta);
        // Only the first-run file is created; a missing file elsewhere (a mistyped path, a share not mounted)
        // takes the connection failure path instead of opening an empty shop.
        if (banco.existe && banco.bancoDePrimeiraExecucao(pasta) && !QFile::exists(arquivo))
            ortaga::criarBancoNovo(arquivo, banco.usuario, banco.senha);
        Conexao.conectar();
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("Erro -18: ") + e.mensagem());
        Mensagens::erro(u8(MsgSemConexao));
        vFechaPrograma = true;
        if (Mensagens::confirmacao(u8(MsgConfigurarRede)) && abrirConfiguracaoBanco)
            abrirConfiguracaoBanco();
        return false;
    }

    AtualizaDataBase();

    try {
        nometerminal = Getcomputer();
        if (carregarLinhasIniciais)
            carregarLinhasIniciais();
        if (ortaga::tabelaExiste(Conexao, QStringLiteral("EMPRESA")))
            qryEmpresa->reabrir();
        PassarServerPadrao();
        if (ortaga::tabelaExiste(Conexao, QStringLiteral("CONFIG")))
            qryParametro->reabrir();
        if (ortaga::tabelaExiste(Conexao, QStringLiteral("VENDAS_PARAMETROS")))
            TEmail::GetEmail(FEmail, Conexao, idEmpresa);
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("Erro -20: ") + e.mensagem());
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -20: ") + QString::fromStdString(e.what()));
    }
    return true;
}

qint64 TDados::Numerador(const QString& Tabela, const QString& Campo, const QString& filtra, const QString& where,
                         const QString& Valor)
{
    using namespace ortaga;
    exigirIdentificador(Tabela);
    exigirIdentificador(Campo);
    const bool filtrar = filtra == QLatin1String("S");
    if (!filtrar && filtra != QLatin1String("N"))
        throw Erro(QStringLiteral("Numerador: filtro \"%1\" inválido").arg(filtra));
    if (filtrar)
        exigirIdentificador(where);

    // An integer key is bound as a number; any other text as text (compared by the engine, never pasted).
    bool inteiro = false;
    const qlonglong numero = Valor.trimmed().toLongLong(&inteiro);
    inteiro = inteiro && QString::number(numero) == Valor.trimmed();
    QString sql = QStringLiteral("SELECT MAX(%1) AS MAIOR FROM %2").arg(Campo, Tabela);
    if (filtrar)
        sql += inteiro ? QStringLiteral(" WHERE %1 = :VALOR").arg(where)
                       : QStringLiteral(" WHERE %1 = CAST(:VALOR AS VARCHAR(100))").arg(where);
    Consulta maior(Conexao, sql);
    if (filtrar)
        maior.bind(QStringLiteral(":VALOR"), inteiro ? QVariant(numero) : QVariant(Valor));
    maior.executar();
    qint64 chave = (maior.proximo() ? maior.valor(0).toLongLong() : 0) + 1;

    // Reserve the key: a concurrent caller that computed the same greatest value moves on to the next one.
    // Reservations commit by themselves (the caller's own transaction may stay open for a while).
    const QString tabela = Tabela.toUpper();
    const QString campo = Campo.toUpper();
    const QString filtro = filtrar ? where.toUpper() + QLatin1Char('=') + Valor : QStringLiteral("");
    if (filtro.size() > 100)
        throw Erro(QStringLiteral("Numerador: filtro longo demais (%1)").arg(filtro.left(40)));
    Parametros p{{QStringLiteral(":T"), tabela},
                 {QStringLiteral(":C"), campo},
                 {QStringLiteral(":F"), filtro},
                 {QStringLiteral(":M"), MinutosReserva}};
    try {
        Conexao.executar(QStringLiteral("EXECUTE PROCEDURE NUMERADOR_LIMPAR(:T, :C, :F, :M)"), p);
    } catch (const ErroBanco& e) {
        if (e.codigo() == QLatin1String("-204") || e.codigo() == QLatin1String("-805"))
            return chave; // no reservations in this database (not yet upgraded)
        throw;
    }
    for (int tentativa = 0; tentativa < 100000; ++tentativa, ++chave) {
        Consulta r(Conexao, QStringLiteral("SELECT OK FROM NUMERADOR_RESERVAR(:T, :C, :F, :V, :M)"));
        r.bind(p).bind(QStringLiteral(":V"), chave).executar();
        if (r.proximo() && r.valor(0).toInt() == 1)
            return chave;
    }
    throw Erro(QStringLiteral("Numerador: não foi possível reservar uma chave para %1.%2").arg(Tabela, Campo));
}

void TDados::CriptografaSenha()
{
    using namespace ortaga;
    Consulta usuarios(Conexao, QStringLiteral("SELECT CODIGO, SENHA, ECAIXA FROM USUARIOS ORDER BY LOGIN"));
    usuarios.executar();
    struct Linha {
        QVariant codigo;
        QString senha;
    };
    std::vector<Linha> pendentes;
    while (usuarios.proximo())
        if (usuarios.texto(QStringLiteral("ECAIXA")) != QLatin1String("C"))
            pendentes.push_back({usuarios.valor(QStringLiteral("CODIGO")), usuarios.texto(QStringLiteral("SENHA"))});
    for (const Linha& l : pendentes) {
        Conexao.executar(QStringLiteral("UPDATE USUARIOS SET SENHA = :SENHA, ECAIXA = 'C' WHERE CODIGO = :CODIGO"),
                         {{QStringLiteral(":SENHA"), ortaga::Crypt(QStringLiteral("C"), l.senha)},
                          {QStringLiteral(":CODIGO"), l.codigo}});
        Conexao.commit();
    }
}

void TDados::PassarServerPadrao()
{
    using namespace ortaga;
    try {
        Consulta config(Conexao, QStringLiteral("SELECT SERVIDOR_APP, DATABASE_APP, USUARIO_APP, SENHA_APP FROM CONFIG"));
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
        Conexao.executar(QStringLiteral("UPDATE CONFIG SET SERVIDOR_APP = '', DATABASE_APP = :V, USUARIO_APP = :V, "
                                        "SENHA_APP = :V"),
                         {{QStringLiteral(":V"), vazio}});
        Conexao.commit();
    } catch (...) {
    }
}

void TEmail::GetEmail(TEmail& email, const ortaga::Conexao& conexao, int empresa)
{
    using namespace ortaga;
    Consulta c(conexao);
    if (empresa > 0) {
        c.preparar(QStringLiteral("SELECT * FROM VENDAS_PARAMETROS WHERE EMPRESA = :EMPRESA"));
        c.bind(QStringLiteral(":EMPRESA"), empresa);
    } else {
        c.preparar(QStringLiteral("SELECT FIRST 1 * FROM VENDAS_PARAMETROS ORDER BY EMPRESA"));
    }
    c.executar();
    if (!c.proximo())
        return;
    if (c.texto(QStringLiteral("EMAILSSL")) == QLatin1String("S"))
        email.SSL = true;
    if (c.texto(QStringLiteral("EMAILTLS")) == QLatin1String("S"))
        email.TLS = true;
    email.usuario = c.texto(QStringLiteral("EMAILUSER"));
    email.Senha = decifrarSegredo(c.texto(QStringLiteral("EMAILSENHA")), FormaAntiga::Embaralhada);
    email.servidor = c.texto(QStringLiteral("EMAILHOST"));
    email.porta = c.texto(QStringLiteral("EMAILPORTA"));
}

qint64 TDB::GetMaximo(const ortaga::Conexao& conexao, const QString& vTabela, const QString& vCampo,
                      const ortaga::Parametros& vCondicao)
{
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

QString TDados::corpoEnviaErro(const QString& sTexto)
{
    using namespace ortaga;
    QString fantasia, razao, cnpj, email;
    try {
        Consulta e(Conexao);
        if (idEmpresa > 0) {
            e.preparar(QStringLiteral("SELECT FANTASIA, RAZAO, CNPJ, EMAIL FROM EMPRESA WHERE CODIGO = :C"));
            e.bind(QStringLiteral(":C"), idEmpresa);
        } else {
            e.preparar(QStringLiteral("SELECT FIRST 1 FANTASIA, RAZAO, CNPJ, EMAIL FROM EMPRESA ORDER BY CODIGO"));
        }
        e.executar();
        if (e.proximo()) {
            fantasia = e.texto(QStringLiteral("FANTASIA"));
            razao = e.texto(QStringLiteral("RAZAO"));
            cnpj = e.texto(QStringLiteral("CNPJ"));
            email = e.texto(QStringLiteral("EMAIL"));
        }
    } catch (const Erro&) {
        // no company table or row yet: the report goes without it
    }
    const auto h = [](const QString& s) { return s.toHtmlEscaped(); };
    QStringList linhas{
        QStringLiteral("<html><body>"),
        QStringLiteral("<p>Empresa: ") + h(fantasia),
        QStringLiteral("<p>Razão Social: ") + h(razao),
        QStringLiteral("<p>CPF/CNPJ: ") + h(cnpj),
        QStringLiteral("<p>Email: ") + h(email),
        QStringLiteral("<p>Versão: ") + h(QCoreApplication::applicationVersion()),
        QStringLiteral("<p>Terminal: ") + h(QHostInfo::localHostName()),
        QStringLiteral("<p>Usuário: ") + h(vUsuario),
        QStringLiteral("<p>OS: ") + h(QSysInfo::prettyProductName()),
        QStringLiteral("<hr>"),
        QStringLiteral("<p></p><br>") + h(formatarDataHora(QDateTime::currentDateTime())) + QStringLiteral(" - ") + h(sTexto),
        QStringLiteral("</body></html>"),
    };
    return linhas.join(QStringLiteral("\r\n"));
}

void TDados::EnviaErro(const QString& sTexto)
{
    using namespace ortaga;
    try {
        const Configuracoes cfg = Configuracoes::ler();
        MensagemEmail m;
        m.para = cfg.destinatarioSuporte;
        m.assunto = QStringLiteral("Erro no sistema Ortaga");
        m.html = corpoEnviaErro(sTexto);
        enviarEmail(cfg.suporte, m);
    } catch (const Erro& e) {
        Mensagens::simples(e.mensagem());
    }
}
