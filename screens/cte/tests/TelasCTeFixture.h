/*
 * Provides the fixtures that open the CT-e windows on a prepared database and a local HTTPS
 * server. The servers start once per suite, while the folder, the rows and the rights are made
 * anew for each test. A test builds a list, points its data module at the answer files with sefaz
 * or sefazOS, and only then sends. The window's text question is replaced by a function that notes
 * the title in perguntas and returns respostaTexto, which therefore has to be set before the key
 * that asks.
 */
#pragma once

// The road CT-e windows driven as the user does, against the local SEFAZ (HTTPS, client certificate
// demanded).

#include "AcoesCTe.h"
#include "ConfigPadrao.h"
#include "DmCTe.h"
#include "Relatorios.h"
#include "SefazCTeTeste.h"
#include "Segredos.h"
#include "ServidorHttps.h"
#include "TelasFixture.h"
#include "TestSupport.h"
#include "uCadCTe.h"
#include "uCadCTeOS.h"
#include "uConsCTe.h"
#include "uConsCTe_Rodo.h"
#include "uEmail.h"
#include "uImportarCTe.h"
#include "uTDI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

class TelasCTeTest : public TelasTest {
protected:
    // One folder for the whole program, made on first use and removed at exit, so it outlives the
    // servers that are given its path.
    static QTemporaryDir& pedidos() {
        static QTemporaryDir d;
        return d;
    }
    // Runs once per suite, for TelasCTeOSTest through its own version, so the pointer is assigned
    // anew before the first test of either suite.
    static void SetUpTestSuite() {
        servidor = new test::ServidorHttps(
            QStringLiteral(ORTAGA_SOURCE_DIR "/fiscal/cte/tests/data/respostas"), pedidos().path());
    }
    static void TearDownTestSuite() { delete servidor; }

    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (3550308, 'SÃO PAULO', 35, 'SP')");
        exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (3509502, 'CAMPINAS', 35, 'SP')");
        exec("UPDATE EMPRESA SET CNPJ = '11222333000181', IE = '110042490114', CIDADE = 'SÃO PAULO', "
             "ID_CIDADE = "
             "3550308, ID_UF = 35, CRT = 3, NUMERO = '100', ENDERECO = 'RUA DAS CARGAS', RESPONSAVEL_TECNICO "
             "= 'N', "
             "PESQUISA_POR_PARTE = 'N'");
        // The row is replaced rather than updated, so columns not named below fall back to their
        // defaults.
        exec("DELETE FROM VENDAS_PARAMETROS");
        // UF SP agrees with the SP sections that apontarSefazCTe writes. 500 is the number that
        // the first new road CT-e shows. The output folders lie inside this test's own pasta, so a
        // file found there cannot come from another test.
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, UF, AMBIENTE, CTE_SERIE, CTE_NUMERO, "
             "CAMINHO_CERTIFICADO, "
             "SENHACERTIFICADO, PATH_SCHEMA_CTE, PATH_ENVIADAS_CTE, PATH_PDF_CTE, PATH_EVENTO_CTE) VALUES "
             "(1, 'SP', "
             "1, '1', 500, :PFX, :S, :SCH, :ENV, :PDF, :EVE)",
             {{":PFX", test::pastaCertificados() + "titular.pfx"},
              {":S", cifrarSegredo(QString::fromLatin1(test::kSenhaCertificados))},
              {":SCH", test::cteSchemasDir()},
              {":ENV", pasta.path() + "/cte"},
              {":PDF", pasta.path() + "/pdf"},
              {":EVE", pasta.path() + "/eventos"}});
        // Code 7 here and plate ABC1D23 below are what preencherRodoviario selects; the three have
        // to change together.
        exec("INSERT INTO CTE_REMETENTE (CODIGO, NOME, PESSOA, CNPJ, IE, ENDERECO, NUMERO, BAIRRO, CIDADE, "
             "UF, "
             "ID_CIDADE, CEP, CONTRIBUINTE, FK_EMPRESA) VALUES (7, 'ATACADO SUL', 'JURÍDICA', "
             "'11.444.777/0001-61', "
             "'110042490114', 'RUA A', '1', 'CENTRO', 'SÃO PAULO', 'SP', 3550308, '01001000', 'S', 1)");
        exec(
            "INSERT INTO VEICULOS_CAVALO (PLACA, DESCRICAO, RNTC, RENAVAM, TARA, PESO, TIPO, CARROCERIA, UF) "
            "VALUES ('ABC1D23', 'SCANIA', '12345678', '12345678901', 8500, 25000, 3, 2, 'SP')");
        direitos(QStringLiteral("MNCTe"), "S", "S", "N");
        // The function captures this, so it must not outlive the test; the previous one is kept
        // for TearDown to put back.
        perguntaAnterior =
            cte::telas::definirPerguntaTexto([this](QWidget*, const QString& titulo, const QString&) {
                perguntas << titulo;
                return respostaTexto;
            });
    }
    void TearDown() override {
        cte::telas::definirPerguntaTexto(perguntaAnterior);
        TelasTest::TearDown();
    }
    // The settings row a first run leaves, the installed schema packages in the program folder, and the
    // certificate the user types in Fiscal → Configurações.
    void configuracoesDaPrimeiraExecucao() {
        const QDir programa(pastaPrograma());
        // A link makes the installed packages appear in the test's program folder without copying
        // them. A failing ASSERT leaves only this helper, so callers check HasFatalFailure()
        // afterwards.
        ASSERT_TRUE(QFile::link(test::programDir() + QStringLiteral("/CTe"), programa.filePath("CTe")));
        exec("DELETE FROM VENDAS_PARAMETROS");
        // The old settings row is deleted first, so what is read later comes from this call, apart
        // from the certificate and its password.
        ASSERT_TRUE(admin::criarParametrosEmpresa(conexao(), 1, pastaPrograma()));
        exec("UPDATE VENDAS_PARAMETROS SET CAMINHO_CERTIFICADO = :P, SENHACERTIFICADO = :S",
             {{":P", test::pastaCertificados() + "titular.pfx"},
              {":S", cifrarSegredo(QString::fromLatin1(test::kSenhaCertificados))}});
    }
    // Has to run before the list sends anything. The single event answer, eve-135.xml, serves both
    // the correction letter and the cancellation.
    void sefaz(TfrmConsCTe_Rodo& lista) {
        test::apontarSefazCTe(lista.dm(), servidor->url("/respostas/"),
                              {{"CTeRecepcaoSinc_4.00", "aut-100.xml"},
                               {"CTeConsultaProtocolo_4.00", "sit-100.xml"},
                               {"RecepcaoEvento_4.00", "eve-135.xml"}},
                              pasta.path());
    }
    // Finds the entry by its data, not its text, and only sets the index: activated, which Qt
    // sends on a user's choice, is not emitted.
    static void escolher(QComboBox* c, const QVariant& dado) {
        const int i = c->findData(dado);
        ASSERT_GE(i, 0) << dado.toString().toStdString();
        c->setCurrentIndex(i);
    }
    // A road CT-e's vehicle, sender, taker and cargo unit, and its values, as the tests type them.
    static void preencherRodoviario(TfrmCadCTe& cad) {
        // The CST is not filled in here, so a save right after this call still asks for it.
        escolher(cad.cbPlaca, QStringLiteral("ABC1D23"));
        escolher(cad.cbRemetente, 7);
        escolher(cad.cbTomador, QStringLiteral("0"));
        escolher(cad.cbUnidade, QStringLiteral("1"));
        cad.edtQtd->setText(QStringLiteral("100"));
        cad.edtValorServico->setText(QStringLiteral("500,00"));
        // The figures agree with each other: 12,00 % of the base 500,00 is the 60,00 typed as the
        // tax.
        cad.edtBase->setText(QStringLiteral("500,00"));
        cad.edtAliquota->setText(QStringLiteral("12,00"));
        cad.edtValorIcms->setText(QStringLiteral("60,00"));
    }
    // A column name cannot be a bound parameter, so it goes into the SQL text, while the code is
    // bound. Trimming removes the blanks that pad a fixed-width column.
    QString campo(int codigo, const char* coluna) {
        return escalar(
                   QStringLiteral("SELECT %1 FROM CTE_MASTER WHERE CODIGO = :C").arg(QLatin1String(coluna)),
                   {{":C", codigo}})
            .toString()
            .trimmed();
    }
    // Returns bare file names from the folder and those below it, in no set order; a folder that
    // does not exist gives an empty list.
    QStringList arquivos(const QString& subpasta) {
        QStringList r;
        for (QDirIterator it(pasta.path() + subpasta, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();)
            r << QFileInfo(it.next()).fileName();
        return r;
    }

    static inline test::ServidorHttps* servidor = nullptr;
    QTemporaryDir pasta;
    std::optional<QString> respostaTexto;
    QStringList perguntas;
    cte::telas::PerguntaTexto perguntaAnterior;
};

// The CT-e OS list and entry, against the local SEFAZ answering the CT-e OS services.
class TelasCTeOSTest : public TelasCTeTest {
protected:
    // This static function hides the base's one, so the base's has to be called here or servidor
    // would stay null.
    static void SetUpTestSuite() {
        TelasCTeTest::SetUpTestSuite();
        servidorOS = new test::ServidorHttps(
            QStringLiteral(ORTAGA_SOURCE_DIR "/cte_docs/tests/data/respostas"), pedidos().path());
    }
    static void TearDownTestSuite() {
        delete servidorOS;
        TelasCTeTest::TearDownTestSuite();
    }
    void SetUp() override {
        TelasCTeTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("UPDATE EMPRESA SET BAIRRO = 'CENTRO'");
        // Taker 3 and carrier 4, inserted here, are the codes that the OS tests choose in the
        // entry window.
        exec("INSERT INTO TOMADOR (CODIGO, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, CODMUN, MUNICIPIO, UF, "
             "CEP, "
             "CNPJ, IE) VALUES (3, 'JOSE TOMADOR', 'JOSE', 'RUA B', '1', 'CENTRO', 3550308, 'SÃO PAULO', "
             "'SP', "
             "'01001000', '123.456.789-09', '')");
        exec("INSERT INTO TRANSPORTADORA (CODIGO, NOME, PLACA, RENAVAM, UFPLACA, ATIVO, EMPRESA) VALUES (4, "
             "'ONIBUS SA', 'ABC1D23', '12345678901', 'SP', 'S', 1)");
        // A new database may already hold code 5357, as the road test checks; matching on CODIGO
        // updates that row instead of failing on a duplicate.
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (5357, 'TRANSPORTE DE "
             "PASSAGEIROS', 'S', 'S') MATCHING (CODIGO)");
        direitos(QStringLiteral("MnCTEOS"), "S", "S", "N");
    }
    // consulta names the file that answers the status query, the one answer that varies between
    // tests.
    void sefazOS(TfrmConsCTe& lista, const QString& consulta) {
        test::apontarSefazCTe(lista.dm(), servidorOS->url("/respostas/"),
                              {{"CTeRecepcaoOS_4.00", "aut-os-100.xml"},
                               {"CTeConsultaProtocolo_4.00", consulta},
                               {"RecepcaoEvento_4.00", "eve-135.xml"}},
                              pasta.path());
    }
    static inline test::ServidorHttps* servidorOS = nullptr;
};

} // namespace
