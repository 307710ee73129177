#include "BancoTeste.h"
#include "db/FirebirdEmbutido.h"
#include "db/Schema.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

namespace ortaga::test {
namespace {

// Columns as "NAME TYPE", "!" after the type for not null, then " DEFAULT x" when the column has one.
struct TabelaEsperada {
    const char* tabela;
    const char* chave; // primary key columns, "" for none
    const char* colunas;
};

const TabelaEsperada kTabelas[] = {
    {"PESSOA", "CODIGO",
     "CODIGO INTEGER!, EMPRESA SMALLINT!, TIPO VARCHAR(10)!, CNPJ VARCHAR(20)!, IE VARCHAR(20)!,"
     "RAZAO VARCHAR(100)!, FANTASIA VARCHAR(50)!, ENDERECO VARCHAR(50)!, NUMERO VARCHAR(10)!,"
     "COMPLEMENTO VARCHAR(50), BAIRRO VARCHAR(35)!, CODMUN INTEGER!, MUNICIPIO VARCHAR(35)!, UF CHAR(2)!,"
     "CEP VARCHAR(8)!, FONE1 VARCHAR(14), FONE2 VARCHAR(14), CELULAR1 VARCHAR(14), CELULAR2 VARCHAR(14),"
     "WHATSAPP VARCHAR(14), EMAIL1 VARCHAR(60), EMAIL2 VARCHAR(60), FOTO BLOB, SEXO VARCHAR(10), DT_NASC "
     "DATE,"
     "ECIVIL VARCHAR(10), LIMITE NUMERIC(18,2), DIA_PGTO SMALLINT, OBS BLOB SUB_TYPE TEXT, NUM_USU SMALLINT,"
     "CLI CHAR(1)!, FORN CHAR(1)!, FUN CHAR(1)!, FAB CHAR(1)!, TRAN CHAR(1)!, ADM CHAR(1)!, ATIVO CHAR(1)!,"
     "PARC CHAR(1), MARKETPLACE CHAR(1), TECNICO CHAR(1), ATENDENTE CHAR(1), ESTRANGEIRO CHAR(1), CCF "
     "CHAR(1),"
     "SPC CHAR(1), FATURA CHAR(1), CHEQUE CHAR(1), ISENTO CHAR(1), REGIME_TRIBUTARIO VARCHAR(10),"
     "TIPO_RECEBIMENTO VARCHAR(20), DT_ADMISSAO DATE, DT_DEMISSAO DATE, SALARIO NUMERIC(18,2), PAI "
     "VARCHAR(50),"
     "MAE VARCHAR(50), BANCO VARCHAR(30), GERENTE VARCHAR(30), AGENCIA VARCHAR(20), FONE_GERENTE VARCHAR(15),"
     "PROPRIEDADE VARCHAR(50), DT_CADASTRO DATE!, REFERENCIA INTEGER, CODIGO_WEB INTEGER, FLAG CHAR(1),"
     "FABR CHAR(1)"},
    {"PESSOA_CONTATO", "CODIGO",
     "CODIGO INTEGER!, FK_PESSOA INTEGER, DATA_HORA TIMESTAMP, TITULO VARCHAR(200), MOTIVO BLOB SUB_TYPE "
     "TEXT,"
     "DATA_RETORNO DATE, FK_USUARIO INTEGER, FK_EMPRESA INTEGER"},
    {"PESSOA_ENTREGA", "",
     "FKCLIENTE INTEGER, ENDERECO VARCHAR(50), COMPLEMENTO VARCHAR(50), BAIRRO VARCHAR(35), CIDADE "
     "VARCHAR(35),"
     "UF VARCHAR(2), CEP VARCHAR(8), FONE VARCHAR(15)"},
    {"PESSOA_COBRANCA", "",
     "FKCLIENTE INTEGER, ENDERECO VARCHAR(50), COMPLEMENTO VARCHAR(50), BAIRRO VARCHAR(35), CIDADE "
     "VARCHAR(35),"
     "UF VARCHAR(2), CEP VARCHAR(8), FONE VARCHAR(15)"},
    {"VENDEDORES", "CODIGO",
     "CODIGO INTEGER!, NOME VARCHAR(40)!, EMPRESA INTEGER, ATIVO CHAR(1), CMA NUMERIC(18,2) DEFAULT 0,"
     "CMP NUMERIC(18,2) DEFAULT 0, FLAG VARCHAR(1)"},
};

QString tipoColuna(int tipo, int subtipo, int tamanho, int precisao, int escala) {
    if (escala < 0 && (tipo == 7 || tipo == 8 || tipo == 16))
        return QStringLiteral("%1(%2,%3)")
            .arg(subtipo == 2 ? QStringLiteral("DECIMAL") : QStringLiteral("NUMERIC"))
            .arg(precisao)
            .arg(-escala);
    switch (tipo) {
    case 7:
        return QStringLiteral("SMALLINT");
    case 8:
        return QStringLiteral("INTEGER");
    case 16:
        return QStringLiteral("BIGINT");
    case 27:
        return QStringLiteral("DOUBLE PRECISION");
    case 12:
        return QStringLiteral("DATE");
    case 13:
        return QStringLiteral("TIME");
    case 35:
        return QStringLiteral("TIMESTAMP");
    case 14:
        return QStringLiteral("CHAR(%1)").arg(tamanho);
    case 37:
        return QStringLiteral("VARCHAR(%1)").arg(tamanho);
    case 261:
        return subtipo == 1 ? QStringLiteral("BLOB SUB_TYPE TEXT") : QStringLiteral("BLOB");
    default:
        return QStringLiteral("?%1").arg(tipo);
    }
}

QMap<QString, QString> colunasCriadas(const Conexao& conexao, const QString& tabela) {
    Consulta c(
        conexao,
        "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$CHARACTER_LENGTH, "
        "F.RDB$FIELD_PRECISION, F.RDB$FIELD_SCALE, COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
        "COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE) "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = :T");
    c.bind(":T", tabela).executar();
    QMap<QString, QString> r;
    while (c.proximo()) {
        QString t = tipoColuna(c.valor(1).toInt(), c.valor(2).toInt(), c.valor(3).toInt(), c.valor(4).toInt(),
                               c.valor(5).toInt());
        if (c.valor(6).toInt() == 1)
            t += QLatin1Char('!');
        const QString padrao = c.valor(7).toString().simplified();
        if (!padrao.isEmpty())
            t += QLatin1Char(' ') + padrao;
        r.insert(c.valor(0).toString().trimmed(), t);
    }
    return r;
}

QString chavePrimaria(const Conexao& conexao, const QString& tabela) {
    Consulta c(conexao, "SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                        "WHERE RC.RDB$RELATION_NAME = :T AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                        "ORDER BY S.RDB$FIELD_POSITION");
    c.bind(":T", tabela).executar();
    QStringList campos;
    while (c.proximo())
        campos << c.valor(0).toString();
    return campos.join(QLatin1Char(','));
}

const char* const kConfig = "CREATE TABLE CONFIG (VERSAO INTEGER NOT NULL)";

class SchemaPessoasTest : public BancoDadosTest {
protected:
    QString ler(const QString& nome) const {
        QFile f(QDir(pastaPrograma()).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(SchemaPessoasTest, NovoBancoTemAsTabelasComColunasTiposEChaves) {
    for (const auto& esperada : kTabelas) {
        SCOPED_TRACE(esperada.tabela);
        QMap<QString, QString> esperadas;
        for (const QString& item :
             QString::fromLatin1(esperada.colunas).split(QRegularExpression(",(?![^(]*\\))"))) {
            const QString s = item.trimmed();
            const qsizetype espaco = s.indexOf(QLatin1Char(' '));
            ASSERT_GT(espaco, 0) << s.toStdString();
            ASSERT_FALSE(esperadas.contains(s.left(espaco))) << "repetida: " << s.toStdString();
            esperadas.insert(s.left(espaco), s.mid(espaco + 1));
        }
        const auto criadas = colunasCriadas(conexao(), esperada.tabela);
        EXPECT_EQ(criadas.size(), esperadas.size());
        for (auto it = esperadas.cbegin(); it != esperadas.cend(); ++it)
            EXPECT_EQ(criadas.value(it.key(), "(ausente)").toStdString(), it.value().toStdString())
                << it.key().toStdString();
        for (auto it = criadas.cbegin(); it != criadas.cend(); ++it)
            EXPECT_TRUE(esperadas.contains(it.key())) << "coluna a mais: " << it.key().toStdString();
        EXPECT_EQ(chavePrimaria(conexao(), esperada.tabela).toStdString(), esperada.chave);
    }
}

// The widest texts the register takes (accented, counted in characters), money to the cent, the picture's
// bytes and the notes come back as written.
TEST_F(SchemaPessoasTest, PessoaGravadaComOsCamposMaisLargosVoltaIgual) {
    const QString razao = QString::fromUtf8("ÇÃ").repeated(50);
    QByteArray foto("\x00\xff\x89PNG\r\n\x1a\n", 10);
    foto += QByteArray(70000, '\x7f');
    exec(
        "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
        "CODMUN, "
        "MUNICIPIO, UF, CEP, FONE1, CELULAR1, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, PARC, CCF, SPC, ECIVIL, "
        "LIMITE, SALARIO, FOTO, OBS, DT_CADASTRO) VALUES (7, 1, :TIPO, '12.345.678/0001-95', '0', :RAZAO, "
        ":FANTASIA, 'RUA DAS FLORES', 'SN', 'CENTRO', 3550308, :MUN, 'SP', '01001000', '1133334444', "
        "'11999998888', 'S', 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'S', 'N', :ECIVIL, :LIMITE, :SALARIO, :FOTO, "
        ":OBS, '2026-12-17')",
        {{":TIPO", QString::fromUtf8("JURÍDICA")},
         {":RAZAO", razao},
         {":FANTASIA", QString::fromUtf8("É").repeated(50)},
         {":MUN", QString::fromUtf8("SÃO PAULO")},
         {":ECIVIL", QString::fromUtf8("DIVORCIADO")},
         {":LIMITE", "12345678901.23"},
         {":SALARIO", "1518.07"},
         {":FOTO", foto},
         {":OBS", QString::fromUtf8("Cliente desde 1998.\nPaga em dia; prefere boleto ção.")}});
    Consulta c(conexao(), "SELECT * FROM PESSOA WHERE CODIGO = 7");
    c.executar();
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.texto("TIPO"), QString::fromUtf8("JURÍDICA"));
    EXPECT_EQ(c.texto("RAZAO"), razao);
    EXPECT_EQ(c.texto("MUNICIPIO"), QString::fromUtf8("SÃO PAULO"));
    EXPECT_EQ(c.moeda("LIMITE").toString(2), "12345678901.23");
    EXPECT_EQ(c.moeda("SALARIO").toString(2), "1518.07");
    EXPECT_EQ(c.valor("FOTO").toByteArray(), foto);
    EXPECT_EQ(c.texto("OBS"), QString::fromUtf8("Cliente desde 1998.\nPaga em dia; prefere boleto ção."));
    EXPECT_EQ(c.texto("UF"), "SP");
    EXPECT_EQ(c.texto("SPC") + c.texto("CCF") + c.texto("PARC"), "NSN");
    EXPECT_TRUE(c.nulo("REFERENCIA"));
}

TEST_F(SchemaPessoasTest, VendedorNovoTemComissoesZeradasEGuardaCentavos) {
    exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (1, :N, 1, 'S')",
         {{":N", QString::fromUtf8("JOÃO DA SILVA").leftJustified(40, QLatin1Char('.'))}});
    exec("INSERT INTO VENDEDORES (CODIGO, NOME, CMA, CMP) VALUES (2, 'ANA', 99.99, 2.5)");
    Consulta c(conexao(), "SELECT CODIGO, NOME, CMA, CMP FROM VENDEDORES ORDER BY CODIGO");
    c.executar();
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.texto("NOME").size(), 40);
    EXPECT_EQ(c.moeda("CMA").toString(2), "0.00");
    EXPECT_EQ(c.moeda("CMP").toString(2), "0.00");
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.moeda("CMA").toString(2), "99.99");
    EXPECT_EQ(c.moeda("CMP").toString(2), "2.50");
}

// The script runs again at every program update: on a database that has these tables it changes nothing,
// and on an older database that lacks some of them it adds them, ending with the structure of a new one.
TEST_F(SchemaPessoasTest, AtualizacaoDeixaBancoNovoIgualECompletaBancoAntigo) {
    exec(kConfig);
    exec("INSERT INTO CONFIG (VERSAO) VALUES (0)");
    const QStringList nova = estruturaBanco(conexao());
    ASSERT_TRUE(nova.contains("PESSOA.CODIGO 8/0/4/0/0/1")) << nova.join('\n').toStdString();

    dados->AtualizaDataBase();
    EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join('\n').toStdString();
    EXPECT_FALSE(ler("updateDatabase.log").contains(QString::fromUtf8("não atualizado")))
        << ler("updateDatabase.log").toStdString();
    EXPECT_EQ(estruturaBanco(conexao()), nova);

    QString pessoa;
    for (const auto& c : separarScript(scriptEmbutido()))
        if (c.sql.contains("CREATE TABLE PESSOA ("))
            pessoa = c.sql;
    ASSERT_FALSE(pessoa.isEmpty());
    const QString caminho = QDir(pastaPrograma()).filePath("antigo.fdb");
    criarArquivoBanco(caminho, "SYSDBA", "x");
    TDados antigo("Antigo");
    antigo.Conexao.configurar(QString(), caminho, "SYSDBA", "x");
    antigo.Conexao.conectar();
    antigo.Conexao.executar(kConfig);
    antigo.Conexao.executar("INSERT INTO CONFIG (VERSAO) VALUES (0)");
    antigo.Conexao.executar(pessoa);
    antigo.Conexao.commit();
    antigo.AtualizaDataBase();
    EXPECT_TRUE(mensagens.mostradas().isEmpty()) << ler("updateDatabase.log").toStdString();
    EXPECT_EQ(estruturaBanco(antigo.Conexao), nova);
}

} // namespace
} // namespace ortaga::test
