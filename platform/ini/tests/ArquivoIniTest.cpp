#include "ArquivoIni.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using ortaga::ArquivoIni;

namespace {

class ArquivoIniTest : public ::testing::Test {
protected:
    QString arquivo() const { return QDir(m_pasta.path()).filePath(QStringLiteral("x/config.ini")); }
    void escrever(const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(arquivo()).absolutePath());
        QFile f(arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray lido() const {
        QFile f(arquivo());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_pasta;
};

} // namespace

// Files written by hand on Windows, by an installer or by older versions read as the Windows routines read
// them.
TEST_F(ArquivoIniTest, ValoresLidosComoOWindowsLe) {
    escrever("\xEF\xBB\xBF; instalador\r\n[Outra]\r\nIP=nao.esta\r\n[bd]\r\n  ip = 192.168.0.5 \r\n"
             "PATH=C:\\Ortaga\\dados\\dados.fdb\r\nPass=abc,123;x=y\r\nIP=segunda\r\n;Port=1\r\n"
             "Nome=\"  com brancos \"\r\nAspas='x'\r\nMeia=\"x\r\nVazio=\r\n=semchave\r\nlixo sem igual\r\n"
             "Acento=S\xC3\xA3o Jo\xC3\xA3o\r\n[ WEBSERVICE ]\r\nUrl=https://a.b/c?x=1&y=2\r\n");
    const ArquivoIni ini(arquivo());
    ASSERT_TRUE(ini.existe());
    const struct {
        const char* secao;
        const char* chave;
        const char* valor;
    } casos[] = {
        {"BD", "IP", "192.168.0.5"}, // first of two equal keys, blanks dropped
        {"bd", "path", "C:\\Ortaga\\dados\\dados.fdb"},
        {"BD", "PASS", "abc,123;x=y"},
        {"BD", "Nome", "  com brancos "}, // quotes keep the blanks
        {"BD", "Aspas", "x"},
        {"BD", "Meia", "\"x"}, // an unpaired quote stays
        {"BD", "Acento", "São João"},
        {"WebService", "URL", "https://a.b/c?x=1&y=2"},
        {"Outra", "IP", "nao.esta"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ini.ler(QString::fromUtf8(c.secao), QString::fromUtf8(c.chave)), QString::fromUtf8(c.valor))
            << c.secao << "/" << c.chave;
    EXPECT_FALSE(ini.contem(QStringLiteral("BD"), QStringLiteral("Port"))) << "a comment is no key";
    EXPECT_TRUE(ini.contem(QStringLiteral("BD"), QStringLiteral("Vazio")));
    EXPECT_EQ(ini.ler(QStringLiteral("BD"), QStringLiteral("Falta"), QStringLiteral("padrão")),
              QStringLiteral("padrão"));
    EXPECT_EQ(ini.secoes(), (QStringList{"Outra", "bd", "WEBSERVICE"}));
    const QHash<QString, QString> bd = ini.secao(QStringLiteral("BD"));
    EXPECT_EQ(bd.value(QStringLiteral("IP")), QStringLiteral("192.168.0.5"));
    EXPECT_EQ(bd.size(), 8);
}

TEST_F(ArquivoIniTest, ArquivoEmLatin1EArquivoAusente) {
    escrever("[Empresa]\r\nCidade=S\xE3o Jo\xE3o\r\n");
    EXPECT_EQ(ArquivoIni(arquivo()).ler(QStringLiteral("Empresa"), QStringLiteral("Cidade")),
              QStringLiteral("São João"));
    const ArquivoIni ausente(arquivo() + QStringLiteral(".nao"));
    EXPECT_FALSE(ausente.existe());
    EXPECT_TRUE(ausente.secoes().isEmpty());
}

// Writing keeps every other line (comments, other sections, their order) and the file's own line ends.
TEST_F(ArquivoIniTest, GravarMantemAsOutrasLinhas) {
    escrever("; feito a mao\n[BD]\nIP=1.2.3.4\nPath=a.fdb\n\n[Outra]\nX=1\n");
    ArquivoIni ini(arquivo());
    ini.escrever(QStringLiteral("bd"), QStringLiteral("ip"), QString());
    ini.escrever(QStringLiteral("BD"), QStringLiteral("Port"), QStringLiteral("3051"));
    ini.escrever(QStringLiteral("Nova"), QStringLiteral("Chave"), QStringLiteral("valor"));
    ASSERT_TRUE(ini.gravar());
    EXPECT_EQ(lido(),
              "; feito a mao\n[BD]\nip=\nPath=a.fdb\nPort=3051\n\n[Outra]\nX=1\n\n[Nova]\nChave=valor\n");
}

// A value reads back as it was given: blanks at its ends or a leading quote go between quotes, line ends
// inside a value or a name cannot make a line of their own.
TEST_F(ArquivoIniTest, ValorGravadoVoltaIgualENaoForjaLinhas) {
    const QString valores[] = {
        QStringLiteral("  brancos  "),
        QStringLiteral("\"aspas\""),
        QStringLiteral("'x'"),
        QStringLiteral("C:\\dados\\a.fdb"),
        QStringLiteral("a,b;c=d"),
        QStringLiteral("São João"),
        QString(),
    };
    ArquivoIni ini(arquivo());
    EXPECT_FALSE(ini.existe());
    for (int i = 0; i < int(std::size(valores)); ++i)
        ini.escrever(QStringLiteral("S"), QStringLiteral("K%1").arg(i), valores[i]);
    ini.escrever(QStringLiteral("S"), QStringLiteral("Forja"), QStringLiteral("x\r\n[BD]\r\nIP=intruso"));
    ini.escrever(QStringLiteral("S]\r\n[BD"), QStringLiteral("IP\r\nIP"), QStringLiteral("y"));
    ASSERT_TRUE(ini.gravar()) << "the folder is made";
    EXPECT_TRUE(lido().startsWith("[S]\r\nK0=\"  brancos  \"\r\n")) << lido().toStdString();

    const ArquivoIni relido(arquivo());
    for (int i = 0; i < int(std::size(valores)); ++i)
        EXPECT_EQ(relido.ler(QStringLiteral("S"), QStringLiteral("K%1").arg(i)), valores[i]) << i;
    EXPECT_EQ(relido.ler(QStringLiteral("S"), QStringLiteral("Forja")), QStringLiteral("x[BD]IP=intruso"));
    EXPECT_FALSE(relido.contem(QStringLiteral("BD"), QStringLiteral("IP")));
    EXPECT_EQ(relido.secoes().size(), 2);
}

TEST(ArquivoIniTexto, TextoSemArquivoNaoGrava) {
    ArquivoIni ini = ArquivoIni::deTexto(QStringLiteral("[001]\nNome=BANCO\n[Cheque]\nDimensao=1,2\n"));
    EXPECT_EQ(ini.secoes(), (QStringList{"001", "Cheque"}));
    EXPECT_EQ(ini.ler(QStringLiteral("cheque"), QStringLiteral("DIMENSAO")), QStringLiteral("1,2"));
    EXPECT_FALSE(ini.gravar());
}
