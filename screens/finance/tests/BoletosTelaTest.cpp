/*
 * Drives the billing screens against the fixture's database and checks what they leave behind:
 * rows, message texts, files, and PDFs read back with command line tools. Each test starts with
 * one customer, code 5, and two open receivables, 1 and 2, of 150.25 each, but without billing
 * settings. Tests that need settings call config or save them through TfrmCBRconfig, then issue
 * slips, and only then gather the titles into a remittance. Dialogs that would block are replaced
 * by callbacks on the screens, and questions are answered in advance through mensagens. The PDF
 * checks need pdftotext, pdftoppm and zbarimg on the path.
 */
#include "TelasFixture.h"

#include "Boleto.h"
#include "Dados.h"
#include "Programa.h"
#include "uBoletos.h"
#include "uConsReceber.h"
#include "uRemessa.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

// Runs a program to its end and gives its standard output as UTF-8. A program that cannot start or
// takes over 60 seconds gives a null string; the exit code and the error output are not looked at,
// so a missing tool shows up as a failed expectation on the text.
QString executar(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class BoletosTelaTest : public TelasTest {
protected:
    // Receives the remittance files, PDFs and images, and is removed with the test object.
    QTemporaryDir pasta;

    // The base class comes first, because the session data and the database used below are
    // prepared by it.
    void SetUp() override {
        TelasTest::SetUp();
        // A fatal assertion only leaves the function it stands in, so without this check the setup
        // would go on over a half-prepared fixture.
        if (HasFatalFailure())
            return;
        // Tests start with full access; those about rights switch this off and grant them through
        // direitos before building the screen.
        dados->eSupervisor = true;
        // A setting shared by the whole process, which TearDown puts back to empty so that it does
        // not reach other tests.
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
        exec("UPDATE EMPRESA SET CNPJ = '11222333000181', RAZAO = 'LOJA TESTE LTDA'");
        // These two folders are the ones that config stores as the remittance and return paths.
        QDir(pasta.path()).mkpath(QStringLiteral("Remessa"));
        QDir(pasta.path()).mkpath(QStringLiteral("Retorno"));
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO, EMAIL1) VALUES "
            "(5, 1, "
            "'FISICA', '52998224725', 'ISENTO', 'MARIA CLIENTE', 'MARIA', 'RUA A', '1', 'CENTRO', 1501402, "
            "'BELEM', 'PA', '66000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', '2020-01-01', "
            "'maria@exemplo.com.br')");
        // The titles differ only by code. Nothing is received and the balance equals the value, so
        // both can be billed; FLAG 'N' leaves them unmarked in the receivables list.
        for (int c : {1, 2})
            exec("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, FKCLIENTE, DATA, DOC, DTVENCIMENTO, VALOR, "
                 "DESCONTO, "
                 "JUROS, VRECEBIDO, VL_RESTANTE, SITUACAO, TIPO, FLAG, REMESSA, REMESSA_REENVIAR) VALUES "
                 "(:C, 1, 5, "
                 "'2026-12-01', 'DOC', '2027-01-15', 150.25, 0, 0, 0, 150.25, 'A', 'T', 'N', 'N', 'N')",
                 {{":C", c}});
    }
    void TearDown() override {
        report::Report::setTemplateFolder(QString());
        TelasTest::TearDown();
    }
    // F2 on the remittance list: the register gathers the open slips and is saved; the file is written at
    // once and its path shown. The path, empty when no file was written.
    QString novaRemessa(TfrmREMESSAmanutencao& tela, int titulos) {
        // Takes the place of showing the register modally: it runs while F2 is being handled, and
        // its result tells the list whether a remittance was saved. The count is captured by value
        // because the callback stays in the screen after this method returns.
        tela.abrirCadastro = [titulos](TfrmREMESSAcadastro& c) {
            EXPECT_FALSE(c.btnGravar->isVisibleTo(&c)) << "nothing to save without titles";
            c.btnIncluir->click();
            EXPECT_EQ(c.titulos(), titulos);
            c.btnGravar->click();
            return c.FGravouRemessa;
        };
        tela.show();
        tecla(tela, Qt::Key_F2);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // by hand and the empty path makes the caller's own ASSERT stop the test. The list must
        // have been empty before, as exactly one remittance is accepted.
        if (tela.remessas().size() != 1) {
            ADD_FAILURE() << "no remittance: " << mensagens.textos().join(QStringLiteral("\n")).toStdString();
            return QString();
        }
        const QString arquivo = tela.remessas()[0].localArquivo;
        EXPECT_FALSE(arquivo.isEmpty()) << mensagens.textos().join(QStringLiteral("\n")).toStdString();
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Arquivo de Remessa Gerado com Sucesso!\r\n") + arquivo +
                                      QStringLiteral("\r\nEnvie o Arquivo acima para o Banco!")));
        return arquivo;
    }
    // Settings of company 1 for Banco do Brasil with CNAB 240. NUMERO_BOLETO 123 is the number the
    // first slip takes: issuing titles 1 and 2 together gives them 123 and 124. It inserts a row,
    // so it is called once per test, before anything is issued.
    void config() {
        exec(
            "INSERT INTO CBR_CONFIG (ID_EMPRESA, DIRENVIA, DIRRECEBE, CNAB, TIPOCOBRANCA, CODBANCO, AGENCIA, "
            "AGENCIAD, CONTA, CONTADIG, CODCEDENTE, CONVENIO, CARTEIRA, MODALIDADE, ESPECIEDOC, COBMOEDA, "
            "LOCALPAGTO, INSTRUCAO1, NUMERO_BOLETO) VALUES (1, :R, :T, 'CNAB 240', 'cobBancoDoBrasil', 1, "
            "1234, "
            "'5', '98765', '4', '4567890', '1234567', '17', '019', 'DM', 'R$', 'PAGAVEL EM QUALQUER BANCO', "
            "'NAO RECEBER APOS O VENCIMENTO', 123)",
            {{":R", pasta.filePath(QStringLiteral("Remessa"))},
             {":T", pasta.filePath(QStringLiteral("Retorno"))}});
    }
};

// The slip as PDF: its texts, and its Interleaved 2 of 5 read back from the PDF rendered at a printer's
// 300 dpi equals the 44 digits, for every bank's slip.
TEST_F(BoletosTelaTest, BoletoPdfECodigoDeBarrasLidoEmCadaBanco) {
    config();
    // One row of settings per bank, ending with the bank's own number as the slip must print it.
    // Title 1 is numbered 123 on the first pass and keeps that number when reissued for the other
    // banks, which is why 123 appears in each expected text. The Sicredi text stops at the dash,
    // so the digit after it is not compared.
    const struct {
        const char* tipo;
        int banco;
        int agencia;
        const char *agenciaD, *conta, *contaDig, *cedente, *convenio, *carteira, *modalidade, *nossoNumero;
    } bancos[] = {
        {"cobBancoDoBrasil", 1, 1234, "5", "98765", "4", "", "1234567", "17", "019", "12345670000017123"},
        {"cobBradesco", 237, 1234, "5", "98765", "4", "4567890", "", "09", "", "09/00000000123-9"},
        {"cobItau", 341, 57, "", "12345", "7", "", "", "109", "", "109/00000123"},
        {"cobCaixaEconomica", 104, 1234, "5", "", "", "005507", "", "RG", "", "14/000000000000123-1"},
        {"cobSantander", 33, 1234, "5", "012345678", "9", "1234567", "123400012345678", "101", "",
         "000000000123-6"},
        {"cobSicred", 748, 100, "02", "12345", "6", "12345", "", "1", "", "26/200123-"},
        {"cobBancoSicoob", 756, 4133, "0", "12345678", "9", "163570", "", "1", "01", "0000123-2"},
        {"cobBanrisul", 41, 1102, "", "1234567", "8", "9000150", "", "1", "", "00000123-00"},
    };
    const double dpi = 300;
    for (const auto& b : bancos) {
        SCOPED_TRACE(b.tipo);
        // No WHERE is needed, as config left a single row; each pass overwrites every field that
        // differs between banks, so nothing of the previous one remains.
        exec("UPDATE CBR_CONFIG SET TIPOCOBRANCA = :T, CODBANCO = :B, AGENCIA = :A, AGENCIAD = :AD, CONTA = "
             ":C, "
             "CONTADIG = :CD, CODCEDENTE = :CE, CONVENIO = :CV, CARTEIRA = :CA, MODALIDADE = :M",
             {{":T", b.tipo},
              {":B", b.banco},
              {":A", b.agencia},
              {":AD", b.agenciaD},
              {":C", b.conta},
              {":CD", b.contaDig},
              {":CE", b.cedente},
              {":CV", b.convenio},
              {":CA", b.carteira},
              {":M", b.modalidade}});
        // Created after the update, so no state of the previous bank's object is carried along.
        financeiro::Cobranca c(conexao(), 1);
        const auto e = c.emitir({1});
        ASSERT_EQ(e.boletos.size(), 1);
        const auto paginas = paginasBoletos(e);
        ASSERT_EQ(paginas.pageCount(), 1);
        const QString pdf = pasta.filePath(QStringLiteral("boleto-%1.pdf").arg(b.banco));
        paginas.writePdf(pdf);
        // The final "-" sends the text to standard output, where executar picks it up; -layout
        // keeps the columns of the form apart.
        const QString texto =
            executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // Whole on the compensation form and in the payer's receipt box.
        EXPECT_EQ(texto.count(e.boletos[0].linhaDigitavel), 2) << texto.toStdString();
        // Nothing of the receipt (the page's first 100 mm) runs past its right border at 200 mm.
        const QString caixas =
            executar(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        // Captures of each word: 1 is its left edge, 2 its top, 3 its right edge and 4 its text.
        static const QRegularExpression palavra(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)<"));
        // The boxes are in points of 1/72 inch, so 100 mm is about 283.5 and 200 mm about 566.9.
        // Words starting lower than the receipt are skipped; the others may pass the border by
        // half a point at most, to absorb rounding.
        const double mm = 72.0 / 25.4;
        for (auto m = palavra.globalMatch(caixas); m.hasNext();) {
            const auto w = m.next();
            if (w.captured(2).toDouble() < 100 * mm) {
                EXPECT_LE(w.captured(3).toDouble(), 200 * mm + 0.5) << w.captured(4).toStdString();
            }
        }
        for (const QString& t :
             {e.configuracao.banco->numeroComDigito(), QString::fromUtf8(b.nossoNumero),
              QStringLiteral("150,25"), QStringLiteral("15/01/2027"), QStringLiteral("MARIA CLIENTE"),
              QStringLiteral("Ficha de Compensação"), QStringLiteral("NAO RECEBER APOS O VENCIMENTO")})
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();

        const QString imagem = pasta.filePath(QStringLiteral("boleto-%1").arg(b.banco));
        // With -singlefile the tool adds only ".png" to the given name and no page number, which
        // the existence check below relies on.
        executar(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, imagem});
        ASSERT_TRUE(QFile::exists(imagem + QStringLiteral(".png"))) << "poppler-utils";
        // All symbologies are switched off before Interleaved 2 of 5 is switched on, so no other
        // kind of code can answer. The raw output has no type prefix, and trimming drops its line
        // end.
        const QString lido =
            executar(QStringLiteral("zbarimg"),
                     {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                      QStringLiteral("-Si25.enable"), imagem + QStringLiteral(".png")})
                .trimmed();
        ASSERT_EQ(lido, e.boletos[0].codigoBarras) << "zbar-tools";
        // The barcode opens with the three-digit bank code: "033" reads as 33 for Santander, and
        // "001" as 1 for Banco do Brasil.
        EXPECT_EQ(lido.left(3).toInt(), b.banco);
    }
}

// "Tipo": a collection type without a module is offered, and the screen says at once that it issues no
// slips here; saving it warns and keeps it. A type with a module shows what its fields mean.
TEST_F(BoletosTelaTest, ConfiguracaoAvisaTipoSemBoletos) {
    // No settings exist yet, so the row read at the end can only come from this screen's F5.
    TfrmCBRconfig tela(*contexto);
    tela.show();
    tela.cbTipo->setCurrentText(QStringLiteral("cobHSBC"));
    EXPECT_EQ(tela.lblAviso->text(),
              QStringLiteral("O tipo de cobrança cobHSBC ainda não emite boletos neste sistema."));
    EXPECT_TRUE(tela.lblAviso->isVisible());
    tela.cbTipo->setCurrentText(QStringLiteral("cobSicred"));
    EXPECT_TRUE(tela.lblAviso->text().startsWith(QStringLiteral("Sicredi: Agência = cooperativa")));
    // The notice depends on more than the type: here the CNAB 400 layout and a six-digit agreement
    // bring up the text for that combination.
    tela.cbTipo->setCurrentText(QStringLiteral("cobBancoDoBrasil"));
    tela.cbLayout->setCurrentText(QStringLiteral("CNAB 400"));
    tela.edtConvenio->setText(QStringLiteral("123456"));
    EXPECT_TRUE(tela.lblAviso->text().contains(QStringLiteral("CNAB 400 do Banco do Brasil")));
    // A type without a module again, this time saved: the warning does not block, and the row must
    // hold the chosen type.
    tela.cbTipo->setCurrentText(QStringLiteral("cobBancoMercantil"));
    tecla(tela, Qt::Key_F5);
    EXPECT_TRUE(
        mensagens.mostrou(QStringLiteral("O tipo de cobrança cobBancoMercantil ainda não emite boletos neste "
                                         "sistema.\r\nA configuração será gravada, mas os boletos e as "
                                         "remessas só serão emitidos depois de corrigida.")));
    EXPECT_EQ(escalar("SELECT TIPOCOBRANCA FROM CBR_CONFIG WHERE ID_EMPRESA = 1").toString(),
              QStringLiteral("cobBancoMercantil"));
}

// An Itaú account digit that is not the bank's is told while typing and when saving, not at the first slip.
TEST_F(BoletosTelaTest, ConfiguracaoConfereODigitoDaContaItau) {
    TfrmCBRconfig tela(*contexto);
    tela.show();
    tela.cbTipo->setCurrentText(QStringLiteral("cobItau"));
    // Typed key by key, as the user would, so that the notice follows the edits. For branch 57 and
    // account 12345 the right digit is 7, the same account used in the barcode test.
    QTest::keyClicks(tela.edtAgencia, QStringLiteral("57"));
    QTest::keyClicks(tela.edtConta, QStringLiteral("12345"));
    QTest::keyClicks(tela.edtContaDigito, QStringLiteral("6"));
    const QString errado =
        QStringLiteral("O dígito da conta 12345 informado (6) não confere com o do Itaú (7).");
    EXPECT_EQ(tela.lblAviso->text(), errado);
    tecla(tela, Qt::Key_F5);
    EXPECT_TRUE(
        mensagens.mostrou(errado + QStringLiteral("\r\nA configuração será gravada, mas os boletos e "
                                                  "as remessas só serão emitidos depois de corrigida.")))
        << mensagens.textos().join('|').toStdString();

    // Builds on the row saved by the first screen: branch and account are loaded from it and only
    // the digit is replaced. It is cleared first, since the wrong 6 was saved too.
    TfrmCBRconfig certa(*contexto);
    certa.show();
    certa.edtContaDigito->clear();
    QTest::keyClicks(certa.edtContaDigito, QStringLiteral("7"));
    EXPECT_NE(certa.lblAviso->text(), errado);
    EXPECT_FALSE(certa.lblAviso->text().contains(QStringLiteral("não confere")));
}

// Issue from the list: the slips are shown, then the e-mail question; "Não" sends nothing. Without settings
// the user reads why and no title is numbered.
TEST_F(BoletosTelaTest, ImprimirBoletosPerguntaEMostraErros) {
    financeiro::Cobranca cobranca(conexao(), contexto->sessao());
    TdtmCBR cbr(cobranca);
    int mostrados = 0;
    // Adds up pages instead of opening a preview; with one page per slip this counts the slips
    // shown.
    cbr.mostrar = [&](const report::PreparedReport& r) { mostrados += r.pageCount(); };
    int pedidos = 0;
    // Stands for the address prompt: it checks that the customer's registered e-mail is proposed,
    // then answers with a present but empty text.
    cbr.pedirTexto = [&](const QString&, const QString&, const QString& t) {
        ++pedidos;
        EXPECT_EQ(t, QStringLiteral("maria@exemplo.com.br"));
        return std::optional<QString>(QString());
    };
    // Runs before config on purpose: the refusal must come before any title receives a number.
    EXPECT_FALSE(cbr.ImprimirBoletos({1, 2}, TdtmCBR::Receber));
    EXPECT_TRUE(
        mensagens.mostrou(QStringLiteral("Configuração da cobrança não foi efetuada, favor corrigir.")));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER WHERE NBOLETO IS NOT NULL").toInt(), 0);

    config();
    // Old messages are dropped so that a text shown earlier cannot satisfy a later check.
    mensagens.limpar();
    mensagens.responderNao();
    EXPECT_TRUE(cbr.ImprimirBoletos({1, 2}, TdtmCBR::Receber));
    // Two slips of one page each were shown although the e-mail was declined, and the address was
    // never asked for.
    EXPECT_EQ(mostrados, 2);
    EXPECT_EQ(pedidos, 0);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Deseja enviar boleto(s) para o email do cliente?")));
    mensagens.responderSim();
    // Title 2 alone is issued again. It had received 124 after title 1 took 123, so a new number
    // from the counter would show here as 125.
    EXPECT_TRUE(cbr.ImprimirBoletos({2}, TdtmCBR::NFe));
    EXPECT_EQ(pedidos, 1) << "a blank answer sends nothing";
    EXPECT_EQ(escalar("SELECT NBOLETO FROM CRECEBER WHERE CODIGO = 2").toInt(), 124)
        << "the reissue keeps it";

    // A title with money received gets no slip: the whole value would be billed again.
    exec("UPDATE CRECEBER SET VRECEBIDO = 50, VL_RESTANTE = 100.25, SITUACAO = 'P' WHERE CODIGO = 1");
    mensagens.limpar();
    // The counter holds three pages by now, two from the first issue and one from the reissue, and
    // has to be zero to prove that nothing is shown. Title 1 now has 50 of its 150.25 received.
    mostrados = 0;
    EXPECT_FALSE(cbr.ImprimirBoletos({1}, TdtmCBR::Receber));
    EXPECT_EQ(mostrados, 0);
    EXPECT_TRUE(
        mensagens.mostrou(QStringLiteral("Não é possível emitir boleto de título com valor já recebido: o "
                                         "boleto cobraria o valor inteiro do título.\r\nTítulo(s): 1 (R$ "
                                         "50,00 recebido)")));
}

// A configuration never saved opens with its defaults, F5 stores what was entered, and a user
// without the right finds no save button.
TEST_F(BoletosTelaTest, ConfiguracaoNovaEGravada) {
    const QString programa = pastaPrograma();
    TfrmCBRconfig tela(*contexto);
    // The folders are expected before the screen is shown, so creating it is enough to make them.
    EXPECT_TRUE(QDir(programa).exists(QStringLiteral("Boleto/Remessa")));
    EXPECT_TRUE(QDir(programa).exists(QStringLiteral("Boleto/Backup")));
    EXPECT_EQ(tela.edtLocal->text(), QStringLiteral("PAGAR EM QUALQUER BANCO OU NAS CASAS LOTERICAS"));
    EXPECT_EQ(tela.cbLayout->currentText(), QStringLiteral("CNAB 240"));
    // Pins the whole list, including types that issue no slips here such as cobHSBC; adding or
    // removing a type means updating this number.
    EXPECT_EQ(tela.cbTipo->count(), 66);
    EXPECT_TRUE(tela.findChild<QLabel*>(QStringLiteral("lblNotaPastas"))
                    ->text()
                    .contains(QStringLiteral("arquivos de retorno do banco não são lidos")));
    // Answers for the folder dialog and must be in place before the button is clicked.
    tela.escolherPasta = [&](const QString&) { return pasta.filePath(QStringLiteral("Remessa")); };
    tela.findChild<QPushButton*>(QStringLiteral("btnPastaRemessa"))->click();
    tela.cbTipo->setCurrentText(QStringLiteral("cobBradesco"));
    tela.cbLayout->setCurrentText(QStringLiteral("CNAB 400"));
    tela.edtBanco->setText(QStringLiteral("237"));
    // The apostrophe would end a literal if the text were pasted into the SQL. It must instead be
    // stored as plain data, and the field comes back as its first 15 characters, up to the word
    // TABLE.
    tela.edtConvenio->setText(QStringLiteral("12'; DROP TABLE CBR_CONFIG; --"));
    tela.show();
    tecla(tela, Qt::Key_F5);
    EXPECT_EQ(escalar("SELECT DIRENVIA FROM CBR_CONFIG WHERE ID_EMPRESA = 1").toString(),
              pasta.filePath(QStringLiteral("Remessa")));
    EXPECT_EQ(escalar("SELECT CNAB || '|' || TIPOCOBRANCA || '|' || CODBANCO FROM CBR_CONFIG").toString(),
              QStringLiteral("CNAB 400|cobBradesco|237"));
    EXPECT_EQ(escalar("SELECT CONVENIO FROM CBR_CONFIG").toString(), QStringLiteral("12'; DROP TABLE"));

    // Without the right to edit the screen there is nothing to save.
    dados->eSupervisor = false;
    // Set before the next screen is created, so that it opens under these rights.
    direitos(QStringLiteral("Configurao1"), "N", "N", "N");
    TfrmCBRconfig semDireito(*contexto);
    // This screen is never shown, so isVisible would be false for any button; isVisibleTo tells
    // whether the button itself was hidden.
    EXPECT_FALSE(semDireito.btnGravar->isVisibleTo(&semDireito));
}

// New remittance with its titles, its file generated at once, refused a second time, processed, printed.
TEST_F(BoletosTelaTest, RemessaPelaTela) {
    config();
    // The slips are issued first, which numbers both titles and makes them available to the
    // remittance.
    financeiro::Cobranca(conexao(), 1).emitir({1, 2});
    TfrmREMESSAmanutencao tela(*contexto);
    const QString arquivo = novaRemessa(tela, 2);
    ASSERT_FALSE(arquivo.isEmpty());
    // F2 already wrote the file, so F6 must refuse and name the existing path, which follows the
    // exclamation mark directly.
    tecla(tela, Qt::Key_F6);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Arquivo de Remessa já foi gerado!") + arquivo));

    const QString pdf = pasta.filePath(QStringLiteral("remessa.pdf"));
    // The report is built from the remittance's id alone, without opening its window.
    TfrmREMESSArelatorio::montar(*contexto, tela.remessas()[0].id).exportPdf(pdf);
    const QString texto =
        executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Stored values appear formatted: bank 1 as 001, branch 1234 as 01234, and the customer's CPF
    // 52998224725 as 529.982.247-25.
    for (const char* t : {"LOJA TESTE LTDA", "Remessa Número.: 1", "Conta Cedente..: 001 01234 98765",
                          "150,25", "529.982.247-25", "2 título(s)", "Página: 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();

    // F7 asks for confirmation, so the answer is set beforehand. Once processed, the remittance
    // can no longer be generated or deleted, only printed.
    mensagens.responderSim();
    tecla(tela, Qt::Key_F7);
    EXPECT_TRUE(tela.remessas()[0].dataProcBanco.isValid());
    EXPECT_FALSE(tela.btnRemessa->isEnabled());
    EXPECT_FALSE(tela.btnDeletar->isEnabled());
    EXPECT_TRUE(tela.btnImprimir->isEnabled());
}

// The list's search box lists again without a condition; F4 asks first, No keeps the remittance, Yes
// cancels it: it leaves the list, its titles are unlinked and the row's commands hide. Without the edit
// right only the new remittance and printing show.
TEST_F(BoletosTelaTest, RemessaCanceladaPelaListaEDireitos) {
    config();
    financeiro::Cobranca(conexao(), 1).emitir({1, 2});
    {
        // The inner block destroys this screen before the rights are changed, so the second part
        // works with a fresh one.
        TfrmREMESSAmanutencao tela(*contexto);
        ASSERT_FALSE(novaRemessa(tela, 2).isEmpty());
        // "XYZ" matches nothing in the remittance, yet the row must stay listed, because this box
        // does not filter.
        digitar(tela.edtTextoPesquisa, QStringLiteral("XYZ"));
        ASSERT_EQ(tela.lista->quantidade(), 1);
        EXPECT_EQ(tela.DBGrid->item(0, 0)->text(), QString::number(tela.remessas()[0].id));

        mensagens.responderNao();
        // Focus leaves the search box first, where Delete would edit the text instead of acting on
        // the row.
        tela.DBGrid->setFocus();
        tecla(tela, Qt::Key_Delete);
        EXPECT_TRUE(
            mensagens.mostrou(QStringLiteral("Deseja realmente efetuar a exclusão da remessa selecionada?")));
        ASSERT_EQ(tela.remessas().size(), 1);

        mensagens.responderSim();
        tecla(tela, Qt::Key_F4);
        EXPECT_TRUE(tela.remessas().isEmpty());
        // Cancelling keeps the row in the table and only marks it; the list is what leaves it out.
        EXPECT_EQ(escalar("SELECT CANCELADA FROM CBR_REMESSA").toString(), QStringLiteral("S"));
        // The comparison with an empty text counts real links only: neither a null nor an empty
        // link passes it.
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER WHERE ID_CBR_REMESSA_UUID > ''").toInt(), 0);
        for (QPushButton* b : {tela.btnAlterar, tela.btnDeletar})
            EXPECT_FALSE(b->isVisibleTo(&tela)) << b->text().toStdString();
        EXPECT_FALSE(tela.btnImprimir->isEnabled());
    }

    dados->eSupervisor = false;
    direitos(QStringLiteral("Remessa1"), "S", "N", "N");
    financeiro::Cobranca c(conexao(), 1);
    financeiro::RemessaCobranca r = c.novaRemessa();
    // Saved directly and without titles, so that the list has a row to act on. The hidden buttons
    // are then due to the missing right and not to an empty list.
    c.gravarRemessa(r);
    TfrmREMESSAmanutencao semEditar(*contexto);
    semEditar.show();
    ASSERT_EQ(semEditar.remessas().size(), 1);
    for (QPushButton* b :
         {semEditar.btnAlterar, semEditar.btnDeletar, semEditar.btnRemessa, semEditar.btnProcessada})
        EXPECT_FALSE(b->isVisibleTo(&semEditar)) << b->text().toStdString();
    for (QPushButton* b : {semEditar.btnNovo, semEditar.btnImprimir})
        EXPECT_TRUE(b->isVisibleTo(&semEditar) && b->isEnabled()) << b->text().toStdString();
}

// A CNAB 400 bank set up through its screen with the slip's text in "Instrução 1": the text prints on the
// slips and the remittance of two titles is written, its instruction columns "00".
TEST_F(BoletosTelaTest, RemessaCnab400ComTextoNaInstrucao) {
    {
        // The settings come from the screen here instead of config, so this test also covers the
        // way from typed text to remittance file.
        TfrmCBRconfig cfg(*contexto);
        cfg.show();
        cfg.escolherPasta = [&](const QString&) { return pasta.filePath(QStringLiteral("Remessa")); };
        cfg.findChild<QPushButton*>(QStringLiteral("btnPastaRemessa"))->click();
        // Both folder buttons use the same callback, so it is replaced between the two clicks.
        cfg.escolherPasta = [&](const QString&) { return pasta.filePath(QStringLiteral("Retorno")); };
        cfg.findChild<QPushButton*>(QStringLiteral("btnPastaRetorno"))->click();
        cfg.cbTipo->setCurrentText(QStringLiteral("cobBradesco"));
        cfg.cbLayout->setCurrentText(QStringLiteral("CNAB 400"));
        // Only the first entry spells out std::pair; it fixes the element type, and the remaining
        // braces convert to it.
        for (const auto& [campo, texto] : {std::pair{cfg.edtBanco, "237"},
                                           {cfg.edtAgencia, "1234"},
                                           {cfg.edtAgenciaDigito, "5"},
                                           {cfg.edtConta, "98765"},
                                           {cfg.edtContaDigito, "4"},
                                           {cfg.edtCedente, "4567890"},
                                           {cfg.edtCarteira, "09"},
                                           {cfg.edtEspecie, "DM"},
                                           {cfg.edtInstrucao1, "NAO RECEBER APOS 30 DIAS"}}) {
            // Typing adds to what the field holds, so any value it opened with is removed first.
            campo->clear();
            digitar(campo, QString::fromLatin1(texto));
        }
        tecla(cfg, Qt::Key_F5);
    }
    ASSERT_EQ(escalar("SELECT INSTRUCAO1 FROM CBR_CONFIG WHERE ID_EMPRESA = 1").toString(),
              QStringLiteral("NAO RECEBER APOS 30 DIAS"));
    const auto emitidos = financeiro::Cobranca(conexao(), 1).emitir({1, 2});
    ASSERT_EQ(emitidos.boletos.size(), 2);
    // The text typed as "Instrução 1" has to reach the slip as its message.
    EXPECT_EQ(emitidos.boletos[0].titulo.mensagem, QStringLiteral("NAO RECEBER APOS 30 DIAS"));

    TfrmREMESSAmanutencao tela(*contexto);
    const QString arquivo = novaRemessa(tela, 2);
    ASSERT_FALSE(arquivo.isEmpty());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Four records, each ended by a line feed, split into five pieces, the last one empty.
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_EQ(linhas.size(), 5); // header, two details, trailer and the last CR LF
    for (int i : {1, 2})
        EXPECT_EQ(linhas.at(i).mid(156, 4), QByteArray("0000")) << i;
}

// A new remittance closed without saving gives its titles back.
TEST_F(BoletosTelaTest, CadastroNaoGravadoDevolveTitulos) {
    config();
    financeiro::Cobranca(conexao(), 1).emitir({1});
    {
        // An empty RemessaCobranca opens the register for a new remittance. The inner block ends
        // its life before the database is read.
        TfrmREMESSAcadastro c(*contexto, financeiro::RemessaCobranca());
        c.btnIncluir->click();
        EXPECT_EQ(c.titulos(), 1);
        c.btnCancelar->click();
    }
    // COALESCE is needed because joining a null would make the whole text null. A title still
    // linked would put its id in front of the flag; plain "S" means no link, and that the flag
    // changed from the 'N' set up at the start.
    EXPECT_EQ(
        escalar("SELECT COALESCE(ID_CBR_REMESSA_UUID, '') || REMESSA_REENVIAR FROM CRECEBER WHERE CODIGO = 1")
            .toString(),
        QStringLiteral("S"));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CBR_REMESSA").toInt(), 0);
}

} // namespace

namespace {

// F7 of the receivables list: a customer must be chosen; the slips are issued for that customer's marked
// titles, whose marks are then cleared.
TEST_F(BoletosTelaTest, ListaDeReceberEmiteOsMarcadosDoCliente) {
    direitos(QStringLiteral("MnCR"), "S", "S", "S");
    TfrmConsReceber tela(*contexto, contexto->servico<ortaga::financeiro::TitulosReceber>());
    QList<int> emitidos;
    // Records the titles handed over instead of issuing slips, so no billing settings are needed.
    tela.imprimirBoletos = [&](const QList<int>& t) { emitidos = t; };
    tela.show();
    QCoreApplication::processEvents();
    tela.tabSituacao->setCurrentIndex(1); // "À Receber"
    EXPECT_TRUE(tela.btnBoleto->isVisible());
    mensagens.responderSim();
    // The answer is already Yes, so only the missing customer can stop F7 here.
    tecla(tela, Qt::Key_F7);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Selecione o Cliente!")));
    EXPECT_TRUE(emitidos.isEmpty());
    tela.cbPessoa->setCurrentIndex(tela.cbPessoa->findData(5));
    // Setting the index from code does not emit activated, which Qt keeps for the user's own
    // choice, so the signal is raised by hand.
    tela.cbPessoa->activated(tela.cbPessoa->currentIndex());
    // Choosing the customer clears the marks; the user marks the second title afterwards.
    exec("UPDATE CRECEBER SET FLAG = 'S', FK_USUARIO = 1 WHERE CODIGO = 2");
    // The mark was written straight to the database, so the list has to be read again before it
    // can see it.
    tela.btnAtualizar->click();
    mensagens.responderSim();
    tela.btnBoleto->click();
    // Title 1 belongs to the same customer but is unmarked, so it must stay out.
    EXPECT_EQ(emitidos, QList<int>{2});
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER WHERE FLAG = 'S'").toInt(), 0);
    // The slip button belongs to certain situations only, and this tab must hide it.
    tela.tabSituacao->setCurrentIndex(3);
    EXPECT_FALSE(tela.btnBoleto->isVisible());
}

} // namespace
