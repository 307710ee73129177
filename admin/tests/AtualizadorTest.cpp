#include "Atualizador.h"
#include "AdminTesteComum.h"
#include "ArquivoIni.h"
#include "BancoTeste.h"
#include "Erro.h"
#include "Segredos.h"
#include "ServidorFtp.h"
#include "ZipTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace ortaga::test {
namespace {

using namespace ortaga::admin;

void gravar(const QString& arquivo, const QByteArray& dados) {
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// An EC key of the test: the public half in PEM for the updater, the private half to sign packages.
class Chave {
public:
    Chave() : m_chave(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free) {}
    void gravarPublica(const QString& arquivo) const {
        std::unique_ptr<BIO, int (*)(BIO*)> b(BIO_new(BIO_s_mem()), BIO_free);
        PEM_write_bio_PUBKEY(b.get(), m_chave.get());
        char* dados = nullptr;
        const long n = BIO_get_mem_data(b.get(), &dados);
        gravar(arquivo, QByteArray(dados, int(n)));
    }
    QByteArray assinar(const QByteArray& dados) const {
        std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        size_t n = 0;
        EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, m_chave.get());
        EVP_DigestSign(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(dados.constData()),
                       size_t(dados.size()));
        QByteArray s(qsizetype(n), '\0');
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(s.data()), &n,
                       reinterpret_cast<const unsigned char*>(dados.constData()), size_t(dados.size()));
        s.resize(qsizetype(n));
        return s.toBase64();
    }

private:
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> m_chave;
};

// The update server's folder, a program folder and the FTP server between them.
class AtualizadorTest : public BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        servidor = std::make_unique<ServidorFtp>(remoto.path(), "loja", "Qm7#vRbe2K");
        ASSERT_TRUE(servidor->pronto);
        conta = {"127.0.0.1", servidor->porta, "loja", "Qm7#vRbe2K"};
        programa = local.path();
        gravar(programa + "/Ortaga", "programa antigo");
        gravar(programa + "/PDV", "pdv antigo");
        QDir().mkpath(programa + "/Relatorio");
        chave.gravarPublica(programa + "/atualizacao.pem");
    }
    // The version file says `versao`; the package carries the version signed with it (the same unless
    // `versaoAssinada` says otherwise; "-" for a package of the older format, without one).
    void publicar(const QString& versao, std::vector<std::pair<QByteArray, QByteArray>> pacote,
                  QString versaoAssinada = {}) {
        gravar(remoto.path() + "/autoupdate/versionFTP.ini",
               "[version]\r\nnumber=" + versao.toUtf8() + "\r\n");
        if (versaoAssinada.isEmpty())
            versaoAssinada = versao;
        if (versaoAssinada != "-")
            pacote.emplace_back("version.ini", "[version]\r\nnumber=" + versaoAssinada.toUtf8() + "\r\n");
        assinarPacote(pacote);
    }
    void assinarPacote(const std::vector<std::pair<QByteArray, QByteArray>>& pacote) {
        zipar(remoto.path() + "/autoupdate/update.zip", pacote);
        gravar(remoto.path() + "/autoupdate/update.zip.sig",
               chave.assinar(ler(remoto.path() + "/autoupdate/update.zip")));
    }
    QTemporaryDir remoto, local;
    std::unique_ptr<ServidorFtp> servidor;
    http::ContaFtp conta;
    QString programa;
    Chave chave;
};

// Versions compare part by part (4.27.0.0 is newer than 4.26.15.0, which the digits-without-dots rule
// missed); a signed package is installed with the program files kept as backups and the version recorded.
TEST_F(AtualizadorTest, VersaoNovaInstaladaComBackups) {
    publicar("4.27.0.0", {{"Ortaga", "programa novo"}, {"Relatorio/RelNovo.fr3", "<report/>"}});
    AtualizadorPrograma a(programa, conta, programa + "/atualizacao.pem");
    EXPECT_TRUE(a.haNovaVersao("4.26.15.0"));
    EXPECT_FALSE(a.haNovaVersao("4.27.0.0"));
    EXPECT_FALSE(a.haNovaVersao("4.27.0.1"));
    a.atualizar("4.26.15.0");
    EXPECT_EQ(ler(programa + "/Ortaga"), "programa novo");
    EXPECT_EQ(ler(programa + "/OrtagaBackup"), "programa antigo");
    // A program the package does not bring stays where it is.
    EXPECT_EQ(ler(programa + "/PDV"), "pdv antigo");
    EXPECT_FALSE(QFile::exists(programa + "/Quespel"));
    EXPECT_FALSE(QFile::exists(programa + "/version.ini"));
    EXPECT_EQ(ler(programa + "/Relatorio/RelNovo.fr3"), "<report/>");
    EXPECT_EQ(textoVersaoDoIni(programa + "/versionLocal.ini"), "4.27.0.0");
    EXPECT_FALSE(QFileInfo::exists(programa + "/.atualizacao"));
}

// An updated file keeps the rights it had (a program stays executable for everyone, a text file does not
// become executable, a file with narrower rights keeps them); a new file gets the folder's usual rights,
// executable only when the package marks it.
TEST_F(AtualizadorTest, DireitosDosArquivosDepoisDaInstalacao) {
    using P = QFileDevice;
    const P::Permissions r755 =
        P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup | P::ExeGroup | P::ReadOther | P::ExeOther;
    const P::Permissions r644 = P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther;
    const P::Permissions r750 = P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup | P::ExeGroup;
    ASSERT_TRUE(QFile::setPermissions(programa, r755));
    gravar(programa + "/leiame.txt", "antigo");
    ASSERT_TRUE(QFile::setPermissions(programa + "/Ortaga", r755));
    ASSERT_TRUE(QFile::setPermissions(programa + "/leiame.txt", r644));
    ASSERT_TRUE(QFile::setPermissions(programa + "/PDV", r750));
    gravar(remoto.path() + "/autoupdate/versionFTP.ini", "[version]\r\nnumber=4.27.0.0\r\n");
    ziparComDireitos(remoto.path() + "/autoupdate/update.zip",
                     {{"version.ini", "[version]\r\nnumber=4.27.0.0\r\n", 0644},
                      {"Ortaga", "programa novo", 0755},
                      {"leiame.txt", "novo", 0755},
                      {"PDV", "pdv novo", 0755},
                      {"ferramenta", "programa", 0755},
                      {"Relatorio/RelNovo.fr3", "<report/>", 0644}});
    gravar(remoto.path() + "/autoupdate/update.zip.sig",
           chave.assinar(ler(remoto.path() + "/autoupdate/update.zip")));
    AtualizadorPrograma(programa, conta, programa + "/atualizacao.pem").atualizar("4.26.15.0");
    const P::Permissions modo = ~(P::ReadUser | P::WriteUser | P::ExeUser);
    struct Caso {
        const char* arquivo;
        P::Permissions direitos;
    } casos[] = {{"Ortaga", r755},
                 {"leiame.txt", r644},
                 {"PDV", r750},
                 {"ferramenta", r755},
                 {"Relatorio/RelNovo.fr3", r644}};
    for (const Caso& c : casos)
        EXPECT_EQ(QFileInfo(programa + "/" + c.arquivo).permissions() & modo, c.direitos)
            << c.arquivo << ": " << std::oct
            << int((QFileInfo(programa + "/" + c.arquivo).permissions() & modo).toInt());
    EXPECT_EQ(ler(programa + "/leiame.txt"), "novo");
}

// Once the version an update installed has started, the package, its signature, the version file and the
// backups go; while the older version still runs (its restart failed), they stay.
TEST_F(AtualizadorTest, SobrasRemovidasQuandoANovaVersaoIniciou) {
    publicar("4.27.0.0", {{"Ortaga", "programa novo"}, {"PDV", "pdv novo"}});
    AtualizadorPrograma a(programa, conta, programa + "/atualizacao.pem");
    ASSERT_TRUE(a.haNovaVersao("4.26.15.0"));
    a.atualizar("4.26.15.0");
    const QStringList sobras{"update.zip", "update.zip.sig", "versionFTP.ini", "OrtagaBackup", "Quespel"};
    for (const QString& s : sobras)
        ASSERT_TRUE(QFile::exists(programa + "/" + s)) << s.toStdString();
    EXPECT_FALSE(limparAtualizacaoConcluida(programa, "4.26.15.0"));
    for (const QString& s : sobras)
        EXPECT_TRUE(QFile::exists(programa + "/" + s)) << s.toStdString();
    EXPECT_TRUE(limparAtualizacaoConcluida(programa, "4.27.0.0"));
    for (const QString& s : sobras)
        EXPECT_FALSE(QFile::exists(programa + "/" + s)) << s.toStdString();
    EXPECT_EQ(ler(programa + "/Ortaga"), "programa novo");
    EXPECT_EQ(textoVersaoDoIni(programa + "/versionLocal.ini"), "4.27.0.0");
    EXPECT_FALSE(limparAtualizacaoConcluida(programa, "4.27.0.0")) << "nothing left the second time";
}

// A package published without its signature is said to be unsigned, not a failure of the server; nothing
// of it stays and nothing is installed.
TEST_F(AtualizadorTest, PacoteSemAssinaturaDizQueNaoEstaAssinado) {
    publicar("4.27.0.0", {{"Ortaga", "programa novo"}});
    QFile::remove(remoto.path() + "/autoupdate/update.zip.sig");
    const QString esperado = "O pacote de atualização foi recusado: ele não está assinado (o servidor de "
                             "atualização não tem update.zip.sig).";
    AtualizadorPrograma a(programa, conta, programa + "/atualizacao.pem");
    EXPECT_FALSE(a.haNovaVersao("4.26.15.0"));
    EXPECT_EQ(a.recusa(), esperado);
    try {
        a.atualizar("4.26.15.0");
        ADD_FAILURE() << "pacote sem assinatura instalado";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), esperado);
    }
    EXPECT_EQ(ler(programa + "/Ortaga"), "programa antigo");
    EXPECT_FALSE(QFile::exists(programa + "/update.zip"));
    EXPECT_FALSE(QFile::exists(programa + "/OrtagaBackup"));
}

// A package changed after it was signed, or signed by another key, is refused and nothing is touched; a
// version file without a version is a failure, never "the latest version".
TEST_F(AtualizadorTest, PacoteAdulteradoRecusado) {
    publicar("4.27.0.0", {{"Ortaga", "programa novo"}});
    zipar(remoto.path() + "/autoupdate/update.zip", {{"Ortaga", "programa adulterado"}});
    AtualizadorPrograma a(programa, conta, programa + "/atualizacao.pem");
    try {
        a.atualizar("4.26.15.0");
        ADD_FAILURE() << "pacote adulterado instalado";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.mensagem().contains("assinatura")) << e.mensagem().toStdString();
    }
    EXPECT_EQ(ler(programa + "/Ortaga"), "programa antigo");
    EXPECT_FALSE(QFile::exists(programa + "/OrtagaBackup"));

    Chave outra;
    outra.gravarPublica(programa + "/outra.pem");
    publicar("4.27.0.0", {{"Ortaga", "programa novo"}});
    EXPECT_THROW(AtualizadorPrograma(programa, conta, programa + "/outra.pem").atualizar("4.26.15.0"), Erro);
    EXPECT_THROW(AtualizadorPrograma(programa, conta, programa + "/nao-existe.pem").atualizar("4.26.15.0"),
                 Erro);
    EXPECT_EQ(ler(programa + "/Ortaga"), "programa antigo");

    gravar(remoto.path() + "/autoupdate/versionFTP.ini", "[version]\r\n");
    EXPECT_THROW(a.haNovaVersao("4.26.15.0"), Erro);
    http::ContaFtp errada = conta;
    errada.senha = "errada";
    EXPECT_THROW(AtualizadorPrograma(programa, errada, programa + "/atualizacao.pem").versaoPublicada(),
                 Erro);
}

// A package entry leaving the folder refuses the whole package; a file that can't be put in place puts the
// program files back.
TEST_F(AtualizadorTest, PacoteQueFalhaDevolveOsProgramas) {
    const QString pacote = local.path() + "/p.zip";
    zipar(pacote, {{"Ortaga", "novo"}, {"../fora", "x"}});
    EXPECT_THROW(instalarPacote(pacote, programa), Erro);
    EXPECT_FALSE(QFile::exists(QFileInfo(programa).absolutePath() + "/fora"));
    EXPECT_EQ(ler(programa + "/Ortaga"), "programa antigo");

    // "Relatorio" is a folder of the program: a file of that name can't take its place.
    zipar(pacote, {{"Ortaga", "novo"}, {"Relatorio", "um arquivo"}});
    EXPECT_THROW(instalarPacote(pacote, programa), Erro);
    EXPECT_EQ(ler(programa + "/Ortaga"), "programa antigo");
    EXPECT_EQ(ler(programa + "/PDV"), "pdv antigo");
    EXPECT_FALSE(QFile::exists(programa + "/OrtagaBackup"));
    EXPECT_TRUE(QFileInfo(programa + "/Relatorio").isDir());
}

// The version signed inside the package decides, not the version file beside it: an older package published
// again under a newer version, a package of the older format (no signed version), one of the running version
// or with a broken version are refused with nothing touched; a newer one is recorded with its own version.
TEST_F(AtualizadorTest, VersaoAssinadaNoPacoteDecide) {
    struct Caso {
        const char* publicada;
        const char* assinada;
        const char* motivo;
    } casos[] = {
        {"9.9.9.9", "4.26.0.0", "a sua versão 4.26.0.0 não é mais nova que a versão em uso 4.26.15.0"},
        {"4.27.0.0", "-", "não traz a sua versão assinada (version.ini)"},
        {"4.27.0.0", "4.26.15.0", "não é mais nova"},
        {"4.27.0.0", "quatro", "a versão \"quatro\" do seu version.ini não é válida"},
    };
    AtualizadorPrograma a(programa, conta, programa + "/atualizacao.pem");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.publicada + std::string(" / ") + c.assinada);
        publicar(c.publicada, {{"Ortaga", "programa velho republicado"}}, c.assinada);
        // Not even offered: the package is verified before the question.
        EXPECT_FALSE(a.haNovaVersao("4.26.15.0"));
        EXPECT_TRUE(a.recusa().contains(QString::fromUtf8(c.motivo))) << a.recusa().toStdString();
        try {
            a.atualizar("4.26.15.0");
            ADD_FAILURE() << "pacote instalado";
        } catch (const Erro& e) {
            EXPECT_TRUE(e.mensagem().startsWith("O pacote de atualização foi recusado: "))
                << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.motivo))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(ler(programa + "/Ortaga"), "programa antigo");
        EXPECT_FALSE(QFile::exists(programa + "/OrtagaBackup"));
        EXPECT_FALSE(QFile::exists(programa + "/versionLocal.ini"));
        EXPECT_FALSE(QFile::exists(programa + "/update.zip"));
    }
    // An unsigned package, and one changed after it was signed, are not offered either.
    publicar("9.9.9.9", {{"Ortaga", "programa novo"}}, "4.27.0.0");
    QFile::remove(remoto.path() + "/autoupdate/update.zip.sig");
    EXPECT_FALSE(a.haNovaVersao("4.26.15.0"));
    EXPECT_FALSE(a.recusa().isEmpty());
    EXPECT_FALSE(QFile::exists(programa + "/update.zip"));
    publicar("9.9.9.9", {{"Ortaga", "programa novo"}}, "4.27.0.0");
    zipar(remoto.path() + "/autoupdate/update.zip", {{"Ortaga", "programa adulterado"}});
    EXPECT_FALSE(a.haNovaVersao("4.26.15.0"));
    EXPECT_TRUE(a.recusa().contains("assinatura")) << a.recusa().toStdString();

    publicar("9.9.9.9", {{"Ortaga", "programa novo"}}, "4.27.0.0");
    EXPECT_TRUE(a.haNovaVersao("4.26.15.0"));
    EXPECT_TRUE(a.recusa().isEmpty());
    a.limparSobras();
    a.atualizar("4.26.15.0");
    EXPECT_EQ(ler(programa + "/Ortaga"), "programa novo");
    EXPECT_EQ(textoVersaoDoIni(programa + "/versionLocal.ini"), "4.27.0.0");
}

// A signed package that does not bring the program is refused before any program file is renamed. The
// program is matched in any case: here it is the file "ortaga".
TEST_F(AtualizadorTest, PacoteSemOProgramaRecusadoAntesDeRenomear) {
    publicar("4.27.0.0", {{"Relatorio/RelNovo.fr3", "<report/>"}, {"PDV", "pdv novo"}});
    try {
        AtualizadorPrograma(programa, conta, programa + "/atualizacao.pem").atualizar("4.26.15.0");
        ADD_FAILURE() << "pacote sem o programa instalado";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "O pacote de atualização foi recusado: ele não traz o programa Ortaga.");
    }
    EXPECT_EQ(ler(programa + "/Ortaga"), "programa antigo");
    EXPECT_EQ(ler(programa + "/PDV"), "pdv antigo");
    EXPECT_FALSE(QFile::exists(programa + "/OrtagaBackup"));
    EXPECT_FALSE(QFile::exists(programa + "/Quespel"));
    EXPECT_FALSE(QFile::exists(programa + "/Relatorio/RelNovo.fr3"));

    QFile::rename(programa + "/Ortaga", programa + "/ortaga");
    const QString pacote = local.path() + "/p.zip";
    zipar(pacote, {{"ortaga", "programa novo"}});
    instalarPacote(pacote, programa);
    EXPECT_EQ(ler(programa + "/ortaga"), "programa novo");
    EXPECT_EQ(ler(programa + "/OrtagaBackup"), "programa antigo");
}

// A few bytes of zip can claim gigabytes: an entry or a package larger than its limit is refused by what it
// declares, before anything is read or renamed; a table package has its own, smaller limits.
TEST_F(AtualizadorTest, PacotesGrandesDemaisRecusadosComMensagem) {
    const QString pacote = local.path() + "/p.zip";
    struct Caso {
        std::vector<std::pair<QByteArray, quint32>> declarados;
        const char* mensagem;
    } casos[] = {
        {{{"Ortaga", 600u << 20}},
         "O arquivo p.zip foi recusado: a entrada \"Ortaga\" tem 600 MB descompactada, acima do limite de "
         "512 MB."},
        {{{"Ortaga", 400u << 20}, {"PDV", 400u << 20}, {"libs.so", 400u << 20}},
         "O arquivo p.zip foi recusado: o conteúdo descompactado passa de 1024 MB, o limite."},
    };
    for (const Caso& c : casos) {
        std::vector<std::pair<QByteArray, QByteArray>> entradas;
        for (const auto& [nome, tamanho] : c.declarados)
            entradas.emplace_back(nome, "poucos bytes");
        zipar(pacote, entradas);
        for (const auto& [nome, tamanho] : c.declarados)
            declararTamanho(pacote, nome, tamanho);
        try {
            instalarPacote(pacote, programa);
            ADD_FAILURE() << c.mensagem;
        } catch (const Erro& e) {
            EXPECT_EQ(e.mensagem().toStdString(), c.mensagem);
        }
        EXPECT_EQ(ler(programa + "/Ortaga"), "programa antigo");
        EXPECT_FALSE(QFile::exists(programa + "/OrtagaBackup"));
    }
    const QString tabela = local.path() + "/fornecedores.zip";
    zipar(tabela, {{"PR.csv", "cabecalho\r\n"}});
    declararTamanho(tabela, "PR.csv", 200u << 20);
    try {
        AtualizadorFornecedores(conexao(), programa, conta).importarPacote(tabela);
        ADD_FAILURE() << "tabela grande demais importada";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "O arquivo fornecedores.zip foi recusado: a entrada \"PR.csv\" tem 200 MB "
                                "descompactada, acima do limite de 128 MB.");
    }
}

TEST(ConfigAtualizacao, ContaPelaVersaoESenhaCifrada) {
    QTemporaryDir pasta;
    definirArquivoChave(pasta.path() + "/ortaga.chave");
    ArquivoIni ini(pasta.path() + "/Configuracoes.ini");
    ini.escrever("Atualizacao", "HostA", "a.exemplo");
    ini.escrever("Atualizacao", "HostB", "b.exemplo");
    ini.escrever("Atualizacao", "Usuario", "loja");
    ini.escrever("Atualizacao", "SenhaA", cifrarSegredo("Qm7#vRbe2K"));
    ini.escrever("Atualizacao", "SenhaB", cifrarSegredo("Hs4$ndLy9x"));
    ASSERT_TRUE(ini.gravar());
    const ConfigAtualizacao c = ConfigAtualizacao::ler(pasta.path());
    EXPECT_EQ(c.conta("4.26.15.0").host, "a.exemplo");
    EXPECT_EQ(c.conta("4.26.15.0").senha, "Qm7#vRbe2K");
    EXPECT_EQ(c.conta("4.27.1.0").host, "b.exemplo");
    EXPECT_EQ(c.conta("4.27.1.0").senha, "Hs4$ndLy9x");
    EXPECT_EQ(c.conta("4.26.16.0").porta, 21);
    EXPECT_EQ(c.chavePublica, pasta.path() + "/atualizacao.pem");
    definirArquivoChave(QString());
}

QByteArray linhaIbpt(const char* codigo, const char* estadual) {
    return QByteArray(codigo) + ";;0;PRODUTO;4,2;5,1;" + estadual +
           ";0;01/01/2026;30/06/2026;CH1;26.1.A;IBPT\r\n";
}

// The IBPT table: the published version differs, the company's state's file of the package replaces the
// table (8-character codes only, "4,2" kept); a package without that file leaves the old table.
TEST_F(AtualizadorTest, TabelaIbptDoEstadoDaEmpresa) {
    const QByteArray cabecalho =
        "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
        "vigenciafim;chave;versao;fonte\r\n";
    gravar(remoto.path() + "/autoupdate/ibpt/IBPT.ini", "[version]\r\nnumber=26.1.A\r\n");
    zipar(remoto.path() + "/autoupdate/ibpt/ibpt.zip",
          {{"TabelaIBPTaxPR26.1.A.csv", cabecalho + linhaIbpt("22021000", "18") + linhaIbpt("0101", "0")},
           {"TabelaIBPTaxSP26.1.A.csv", cabecalho + linhaIbpt("22021000", "19")}});
    AtualizadorIBPT a(conexao(), programa, conta);
    EXPECT_TRUE(a.haNovaVersao(a.versaoLocal()));
    a.atualizar("PR");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM IBPT").toInt(), 1);
    EXPECT_EQ(escalar("SELECT ESTADUAL || '/' || NACIONALFEDERAL FROM IBPT").toString(), "18/4,2");
    EXPECT_EQ(a.versaoLocal(), "26.1.A");
    EXPECT_FALSE(a.haNovaVersao(a.versaoLocal()));

    gravar(remoto.path() + "/autoupdate/ibpt/IBPT.ini", "[version]\r\nnumber=26.2.A\r\n");
    AtualizadorIBPT b(conexao(), programa, conta);
    EXPECT_TRUE(b.haNovaVersao(b.versaoLocal()));
    EXPECT_THROW(b.atualizar("PR"), Erro); // no TabelaIBPTaxPR26.2.A.csv in the package
    EXPECT_EQ(escalar("SELECT ESTADUAL FROM IBPT").toString(), "18");
}

// The supplier directory: every CSV file of the package (an empty one passed over, the state from the file's
// name, "-" for empty); a line of fewer than 7 fields rolls the whole table back.
TEST_F(AtualizadorTest, FornecedoresDoPacote) {
    gravar(remoto.path() + "/autoupdate/planilha/fornecedorFTP.ini", "[version]\r\nnumber=12\r\n");
    zipar(remoto.path() + "/autoupdate/planilha/fornecedores.zip",
          {{"MG.csv", ""},
           {"SP.csv", "nome,cidade,x,fone,email,site,contato\r\n"
                      "\"Distribuidora, Alfa\",Campinas,x,1933334444,alfa@ex.com,-,joão\r\n"},
           {"RJ.csv",
            "nome,cidade,x,fone,email,site,contato\r\nBeta,Niterói,x,2133334444,-,beta.com.br,-\r\n"}});
    AtualizadorFornecedores a(conexao(), programa, conta);
    QString publicada;
    EXPECT_TRUE(a.haNovaVersao(&publicada));
    EXPECT_EQ(publicada, "12");
    a.atualizar();
    EXPECT_EQ(
        escalar("SELECT LIST(NOME || '/' || CIDADE || '/' || UF || '/' || COALESCE(EMAIL, '') || '/' || "
                "COALESCE(CONTATO, ''), '|') FROM (SELECT * FROM FORNECEDOR ORDER BY NOME)")
            .toString(),
        "BETA/NITERÓI/RJ//|DISTRIBUIDORA, ALFA/CAMPINAS/SP/alfa@ex.com/JOÃO");
    EXPECT_FALSE(a.haNovaVersao());

    const QString ruim = local.path() + "/ruim.zip";
    zipar(ruim, {{"PR.csv", "cabecalho\r\nSo,tres,campos\r\n"}});
    try {
        a.importarPacote(ruim);
        ADD_FAILURE() << "linha curta aceita";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.mensagem().contains("PR.csv")) << e.mensagem().toStdString();
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FORNECEDOR").toInt(), 2);
}

} // namespace
} // namespace ortaga::test
