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

// A settings file kept in Qt's own format by earlier versions: its quotes, escapes and "[General]" section
// are read once as Qt read them, the file is rewritten in this format, and a second opening changes nothing
// (a converted "C:\pasta" must not be taken for an escape again).
TEST_F(ArquivoIniTest, ArquivoNoFormatoDoQtConvertidoUmaVez) {
    const struct {
        const char* caso;
        QByteArray bytes;
    } casos[] = {
        {"UTF-8", "[General]\nVersao=2\n\n[CEP]\nUrl=\"https://cep.exemplo/ws?a=1;b=2\"\nChave=abc=def==\n"
                  "Cidade=S\xC3\xA3o Paulo\nEscapado=Bras\\xedlia\nPasta=C:\\\\certs\\\\ca.pem\n"
                  "Lista=1, 2\nComentado=valor;resto\n"},
        {"Latin-1", "[General]\r\nVersao=2\r\n\r\n[CEP]\r\nUrl=\"https://cep.exemplo/ws?a=1;b=2\"\r\n"
                    "Chave=abc=def==\r\nCidade=S\xE3o Paulo\r\nEscapado=Bras\\xedlia\r\n"
                    "Pasta=C:\\\\certs\\\\ca.pem\r\nLista=1, 2\r\nComentado=valor;resto\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        escrever(c.bytes);
        const ArquivoIni ini = ArquivoIni::convertido(arquivo());
        const struct {
            const char* secao;
            const char* chave;
            const char* valor;
        } esperados[] = {
            {"General", "Versao", "2"},      {"CEP", "Url", "https://cep.exemplo/ws?a=1;b=2"},
            {"CEP", "Chave", "abc=def=="},   {"CEP", "Cidade", "São Paulo"},
            {"CEP", "Escapado", "Brasília"}, {"CEP", "Pasta", "C:\\certs\\ca.pem"},
            {"CEP", "Lista", "1,2"},         {"CEP", "Comentado", "valor"},
        };
        for (const auto& e : esperados) {
            const QString secao = QString::fromUtf8(e.secao), chave = QString::fromUtf8(e.chave);
            EXPECT_EQ(ini.ler(secao, chave), QString::fromUtf8(e.valor)) << e.chave;
            EXPECT_EQ(ArquivoIni(arquivo()).ler(secao, chave), QString::fromUtf8(e.valor)) << e.chave;
        }
        const QByteArray convertido = lido();
        EXPECT_TRUE(convertido.startsWith("; Ortaga: arquivo INI")) << convertido.constData();
        EXPECT_EQ(ArquivoIni::convertido(arquivo()).ler(QStringLiteral("CEP"), QStringLiteral("Pasta")),
                  QStringLiteral("C:\\certs\\ca.pem"));
        EXPECT_EQ(lido(), convertido);
    }
}

// Removing a key drops each of its lines in that section only.
TEST_F(ArquivoIniTest, RemoverTiraAChaveSoDaSecao) {
    ArquivoIni ini =
        ArquivoIni::deTexto(QStringLiteral("[Email]\nServidor=a\nHost=b\nservidor=c\n[Outra]\nServidor=d\n"));
    ini.remover(QStringLiteral("EMAIL"), QStringLiteral("Servidor"));
    EXPECT_FALSE(ini.contem(QStringLiteral("Email"), QStringLiteral("Servidor")));
    EXPECT_EQ(ini.ler(QStringLiteral("Email"), QStringLiteral("Host")), QStringLiteral("b"));
    EXPECT_EQ(ini.ler(QStringLiteral("Outra"), QStringLiteral("Servidor")), QStringLiteral("d"));
}

// A new settings file starts marked, so that the next opening does not take it for Qt's format.
TEST_F(ArquivoIniTest, ArquivoNovoJaMarcado) {
    ArquivoIni ini = ArquivoIni::convertido(arquivo());
    EXPECT_FALSE(ini.existe());
    ini.escrever(QStringLiteral("Pastas"), QStringLiteral("Certificados"), QStringLiteral("C:\\certs\\x"));
    ASSERT_TRUE(ini.gravar());
    EXPECT_EQ(ArquivoIni::convertido(arquivo()).ler(QStringLiteral("Pastas"), QStringLiteral("Certificados")),
              QStringLiteral("C:\\certs\\x"));
}
