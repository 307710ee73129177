/*
 * Exercises the product form and the two product search windows from the keyboard, the widgets and
 * the database side by side. A typical test changes the company or related rows first, builds a
 * form, calls inserir or editar, shows it, fills it and saves, then checks messages, focus,
 * visibility and the stored row. A form that is still visible after a save means the save was
 * refused. Questions, modal windows and file choices are answered through hooks that must be set
 * before the action that triggers them, since that action does not return until they are answered.
 */
#include "TelasProdutosFixture.h"

#include "ReferenciasProdutoCompras.h"

#include <QLabel>

namespace ortaga::test {
namespace {

// A save the database refuses shows the error and keeps the window with everything typed; once the cause
// is gone the same window saves.
TEST_F(TelasProdutosTest, FalhaAoGravarMantemODigitadoNaTela) {
    TFrmCadProduto f(*contexto);
    f.inserir();
    f.show();
    preencher(f, QStringLiteral("AÇÚCAR 1KG"));
    f.edtReferencia->setText(QStringLiteral("R-1"));
    // The code is already on screen before the save, which is what lets the test occupy that same
    // key first.
    const int codigo = f.edtCodigo->text().toInt();
    // A row with this key written behind the numbering's back (an old terminal, a script).
    exec("INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
         "ULT_COMPRA_ANTERIOR, "
         "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, "
         "ALIQ_PIS, "
         "ALIQ_COF) VALUES (1, :C, 'INTRUSO', 1, CURRENT_DATE, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0)",
         {{":C", codigo}});
    f.btnSalvarClick();
    ASSERT_TRUE(f.isVisible()) << "the window stays open";
    // Stops here if nothing was shown, because last() must not be called on an empty list.
    ASSERT_FALSE(mensagens.textos().isEmpty());
    EXPECT_TRUE(mensagens.textos().last().endsWith(QStringLiteral("Entre em contato com o suporte técnico")))
        << mensagens.textos().last().toStdString();
    EXPECT_EQ(f.edtDescricao->text(), QStringLiteral("AÇÚCAR 1KG"));
    EXPECT_EQ(f.edtReferencia->text(), QStringLiteral("R-1"));
    EXPECT_EQ(f.edtPrVenda->text(), QStringLiteral("15,71"));
    EXPECT_EQ(f.edtCodBarra->text(), QString()) << "the save's own settling stays off the screen";
    // Still false, so whoever opened the form is not told of a change that never reached the
    // table.
    EXPECT_FALSE(f.FRetornoCadastro.Alterado);

    // With the key free again, the same window saves under the same code. Reading the description
    // back shows that the row is the form's own and not INTRUSO.
    exec("DELETE FROM PRODUTO WHERE CODIGO = :C", {{":C", codigo}});
    f.btnSalvarClick();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM PRODUTO WHERE CODIGO = :C", {{":C", codigo}}).toString(),
              QStringLiteral("AÇÚCAR 1KG"));
}

// The scale file carries the product's own code, not what "Cód. Balança" holds: the form says it beside the
// field.
TEST_F(TelasProdutosTest, CodigoDaBalancaDizQualCodigoABalancaRecebe) {
    TFrmCadProduto f(*contexto);
    f.inserir();
    f.show();
    // Looked up by object name, so renaming the label in the form makes this null and stops the
    // test at the next line.
    const auto* aviso = f.findChild<QLabel*>(QStringLiteral("lblCodigoBalanca"));
    ASSERT_TRUE(aviso);
    EXPECT_TRUE(aviso->isVisibleTo(&f));
    EXPECT_EQ(aviso->text(), QStringLiteral("A balança recebe o Código do produto"));
}

// Follows the price chain field by field. Each setText is followed by sair, because setText alone
// does not emit editingFinished and the recalculation would not run.
TEST_F(TelasProdutosTest, PrecosCodigoDeBarrasEValoresHostisAoSairDosCampos) {
    TFrmCadProduto f(*contexto);
    f.inserir();
    f.show();
    f.edtPrCusto->setText(QStringLiteral("10"));
    sair(f.edtPrCusto);
    // 10,00 plus 10 % gives a final cost of 11,00, and the default margin turns it into 11 / 0.70
    // = 15,71.
    f.edtPercCusto->setText(QStringLiteral("10"));
    sair(f.edtPercCusto);
    EXPECT_EQ(f.edtPrCusto2->text(), QStringLiteral("11,00"));
    EXPECT_EQ(f.edtPrVenda->text(), QStringLiteral("15,71")) << "30% is the company's default margin";
    // Typing the price works the chain backwards: (20 - 11) / 20 = 45 % margin.
    f.edtPrVenda->setText(QStringLiteral("20"));
    sair(f.edtPrVenda);
    EXPECT_EQ(f.edtMargem->text(), QStringLiteral("45,00"));

    // A margin of 100 % would mean dividing the cost by zero, so it is refused on leaving the
    // field and the price keeps its 20,00.
    f.edtMargem->setText(QStringLiteral("100"));
    sair(f.edtMargem);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Margem de lucro deve ser inferior à 100!")));
    EXPECT_EQ(f.edtPrVenda->text(), QStringLiteral("20,00"));

    mensagens.limpar();
    f.edtPrVenda->setText(QStringLiteral("99999999999999999999"));
    sair(f.edtPrVenda);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("'99999999999999999999' não é um valor válido!")));
    EXPECT_EQ(f.edtPrVenda->text(), QStringLiteral("20,00")) << "the value before comes back";

    const int codigo = f.edtCodigo->text().toInt();
    // The button fills an empty field with the internal barcode built from the product code. On
    // the second click the field already holds a barcode, and that one is kept.
    f.btnGerarCodBarra->click();
    EXPECT_EQ(f.edtCodBarra->text(), codigoBarrasInterno(codigo));
    f.edtCodBarra->setText(QStringLiteral("7891234567895"));
    f.btnGerarCodBarra->click();
    EXPECT_EQ(f.edtCodBarra->text(), QStringLiteral("7891234567895"));
    f.edtCodBarra->clear();
    sair(f.edtCodBarra);
    EXPECT_EQ(f.edtCodBarra->text(), SemGtin);

    // A margin of 100 typed and saved is refused by the save too.
    preencher(f, QStringLiteral("CAFÉ"));
    // No sair here, so the check made on leaving the field does not run and the save has to catch
    // the value itself. The two messages differ by one accent ("à 100" and "a 100"), which tells
    // the two checks apart.
    f.edtMargem->setText(QStringLiteral("100"));
    mensagens.limpar();
    f.btnSalvarClick();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Margem de lucro deve ser inferior a 100!")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.focusWidget(), f.edtMargem);
}

// A new shop: the IBPT table not loaded yet and the four tax situation rows as they are created, empty. An
// 8-digit NCM is kept (with one notice saying where the table is loaded) and choosing a situation fills the
// company's own defaults instead of emptying CFOP, CSOSN and IPI code; the product saves.
TEST_F(TelasProdutosTest, LojaNovaSemTabelaIbptGuardaONcmEASituacaoTrazOsPadroesDaEmpresa) {
    exec("DELETE FROM CEST");
    exec("DELETE FROM IBPT");
    exec("UPDATE EMPRESA SET CFOP_EXTERNO = '6102', CSOSN_EXTERNO = '102', CST_IPI = '53', CST_SAIDA = '07'");
    // The rows hold only key, company and letter; their tax columns stay unset. That differs from
    // having no row for a letter, where choosing it changes nothing.
    for (const auto& [codigo, sigla] : {std::pair{1, "T"}, {2, "F"}, {3, "I"}, {4, "N"}})
        exec("INSERT INTO PRODUTO_IMPOSTOS_PADRAO (CODIGO, EMPRESA, SIGLA) VALUES (:C, 1, :S)",
             {{":C", codigo}, {":S", QString::fromLatin1(sigla)}});
    TFrmCadProduto f(*contexto);
    f.inserir();
    f.show();
    f.edtDescricao->setText(QStringLiteral("ARROZ 5KG"));
    f.edtPrVenda->setText(QStringLiteral("25,00"));
    escolher(f.cbGrupo, QStringLiteral("1"));
    f.edtNCM->setText(QStringLiteral("10063021"));
    sair(f.edtNCM);
    EXPECT_EQ(f.edtNCM->text(), QStringLiteral("10063021"));
    // The exact count matters: one notice on the first leave, and still one after the second leave
    // below.
    ASSERT_EQ(mensagens.textos().size(), 1) << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(mensagens.textos()[0].contains(QStringLiteral("Fiscal → IBPT/NCM")));
    sair(f.edtNCM);
    EXPECT_EQ(mensagens.textos().size(), 1) << "said once";

    escolher(f.cbOrigem, QStringLiteral("0"));
    // Two letters are tried in a row, so the second choice also has to keep the defaults that the
    // first one filled in.
    for (const char* sigla : {"I", "T"}) {
        escolher(f.cbSitTrib, QString::fromLatin1(sigla));
        EXPECT_EQ(f.cbCFOP->currentData().toString(), QStringLiteral("5102")) << sigla;
        EXPECT_EQ(f.cbCSOSN->currentData().toString(), QStringLiteral("102")) << sigla;
        EXPECT_EQ(f.edtCFOPExterno->text(), QStringLiteral("6102")) << sigla;
        EXPECT_EQ(f.cbCSTIPI->currentData().toString(), QStringLiteral("53")) << sigla;
    }
    mensagens.limpar();
    f.btnSalvarClick();
    EXPECT_FALSE(f.isVisible()) << mensagens.textos().join('|').toStdString();
    // No WHERE is needed, as this is the only product in the table.
    EXPECT_EQ(escalar("SELECT NCM || ' ' || CFOP || ' ' || CSOSN || ' ' || CSTIPI FROM PRODUTO").toString(),
              QStringLiteral("10063021 5102 102 53"));
}

// Only F has a row of defaults here, so the test can tell a situation that fills the tax fields
// (F) from one that leaves them alone (I).
TEST_F(TelasProdutosTest, NcmCestESituacaoTributariaPreenchemOsImpostos) {
    exec("INSERT INTO PRODUTO_IMPOSTOS_PADRAO (CODIGO, EMPRESA, SIGLA, CFOP_DENTRO, CFOP_FORA, CST_DENTRO, "
         "CSOSN_DENTRO, ALIQ_ICMS_P_DENTRO, CSTIPI) VALUES (1, 1, 'F', '5102', '6102', '060', '500', 0, "
         "'99')");
    TFrmCadProduto f(*contexto);
    f.inserir();
    f.show();
    // Eight digits are not enough once the IBPT table has rows: a code it lacks is refused and the
    // field is emptied. With an empty table the same kind of code is kept.
    f.edtNCM->setText(QStringLiteral("12345678"));
    sair(f.edtNCM);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral(
        "NCM não encontrado!\r\nVerifique se a tabela IBPT (Lei Federal 12.741/12) está atualizada")));
    EXPECT_EQ(f.edtNCM->text(), QString());

    f.edtNCM->setText(QStringLiteral("09012100"));
    sair(f.edtNCM);
    EXPECT_EQ(f.edtCEST->text(), QStringLiteral("1709600")) << "the one CEST of the NCM is taken";

    // Emptied so that the CEST found after choosing F can only have come from that choice.
    f.edtCEST->clear();
    escolher(f.cbSitTrib, QStringLiteral("I"));
    EXPECT_EQ(f.edtCFOPExterno->text(), QString()) << "no defaults for I: nothing changes";
    escolher(f.cbSitTrib, QStringLiteral("F"));
    EXPECT_EQ(f.edtCFOPExterno->text(), QStringLiteral("6102"));
    EXPECT_EQ(f.edtCST->text(), QStringLiteral("060"));
    EXPECT_EQ(f.cbCSOSN->currentData().toString(), QStringLiteral("500"));
    // The row inserted for F names no PIS/COFINS code; 01 is the company's CST_SAIDA from the
    // fixture.
    EXPECT_EQ(f.cbCSTS->currentData().toString(), QStringLiteral("01"));
    EXPECT_EQ(f.edtCEST->text(), QStringLiteral("1709600")) << "substitution suggests the CEST again";

    // CST fields are typed only in regimes 2 and 3; F2 there opens the ICMS help.
    EXPECT_FALSE(f.edtCST->isEnabled());
    exec("UPDATE EMPRESA SET CRT = 3");
    // A second form is built after the update so that it opens under regime 3; the first was
    // opened under regime 1.
    TFrmCadProduto normal(*contexto);
    normal.inserir();
    normal.show();
    preencher(normal, QStringLiteral("CAFÉ"));
    // A disabled field does not take the focus, so F2 would not start from it and the checks below
    // would mean nothing.
    ASSERT_TRUE(normal.edtCST->isEnabled());
    normal.PageControl1->setCurrentWidget(normal.tsImpostos);
    normal.edtCST->setFocus();
    tecla(normal, Qt::Key_F2);
    TFrmTabela* ajuda = normal.tabelaIcms();
    EXPECT_TRUE(ajuda->isVisible());
    // Not being modal, the help lets the key press return with the window still open, and the
    // product form stays usable beside it.
    EXPECT_FALSE(ajuda->isModal());
    EXPECT_EQ(ajuda->windowTitle(), QStringLiteral("Informações ICMS"));
    const QStringList linhas = ajuda->Memo1->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(linhas.first(), QStringLiteral("TABELA A"));
    EXPECT_EQ(linhas.last(), QStringLiteral("90 - outras"));
    EXPECT_TRUE(linhas.contains(QStringLiteral("TABELA B")));
    ajuda->hide();
}

// A refusal keeps the tax fields as typed: CST 000, 18 % and PIS/COFINS 01 typed over the company's defaults,
// then F5 without a tax situation: the message, the "Impostos" page with the situation in focus, and every
// typed value still there.
TEST_F(TelasProdutosTest, RecusaNosImpostosMantemODigitado) {
    exec("UPDATE EMPRESA SET CRT = 3, CST_SAIDA = '07', CST_EXTERNO = '041', ALIQ_ICMS = 0");
    exec("UPDATE OR INSERT INTO CTS_PIS_COFINS (CODIGO, DESCRICAO) VALUES ('01', 'TRIB') MATCHING (CODIGO)");
    exec(
        "UPDATE OR INSERT INTO CTS_PIS_COFINS (CODIGO, DESCRICAO) VALUES ('07', 'ISENTA') MATCHING (CODIGO)");
    TFrmCadProduto f(*contexto);
    f.inserir();
    f.show();
    // QApplication::focusWidget, checked further down, only answers for the active window, so the
    // form is made active first.
    QApplication::setActiveWindow(&f);
    preencher(f, QStringLiteral("CAFÉ"));
    // Undoes the T chosen by preencher, leaving the tax situation as the one thing missing.
    f.cbSitTrib->setCurrentIndex(-1);
    f.PageControl1->setCurrentWidget(f.tsImpostos);
    for (const auto& [campo, texto] : {std::pair{f.edtCST, "000"}, {f.edtAliqIcms, "18"}}) {
        campo->clear();
        // Typed key by key after clearing, as a user would replace a default. Leaving the field
        // then formats it, which is why 18 is expected back as 18,00.
        digitar(campo, QString::fromLatin1(texto));
        sair(campo);
    }
    escolher(f.cbCSTS, QStringLiteral("01"));
    mensagens.limpar();
    tecla(f, Qt::Key_F5);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Informe a Situação Tributária!")))
        << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.PageControl1->currentWidget(), f.tsImpostos);
    EXPECT_EQ(QApplication::focusWidget(), f.cbSitTrib);
    EXPECT_EQ(f.edtCST->text(), QStringLiteral("000"));
    EXPECT_EQ(f.edtAliqIcms->text(), QStringLiteral("18,00"));
    EXPECT_EQ(f.cbCSTS->currentData().toString(), QStringLiteral("01"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PRODUTO"), 0);

    // "Tributado" over a CST of an untaxed operation is asked about; No keeps the form on the CST.
    f.cbSitTrib->setCurrentIndex(f.cbSitTrib->findData(QStringLiteral("T")));
    const QString pergunta =
        QStringLiteral("A Situação Tributária é Tributado, mas o CST 041 não é de operação "
                       "tributada.\r\nDeseja gravar assim mesmo?");
    // The last two digits decide: 41, 40 and 50 bring the question, while 00 and 20 count as
    // taxed. The first digit is the origin and is 0 throughout.
    struct Caso {
        const char* cst;
        bool pergunta;
    } casos[] = {{"041", true}, {"040", true}, {"050", true}, {"000", false}, {"020", false}};
    for (const Caso& c : casos) {
        f.edtCST->setText(QString::fromLatin1(c.cst));
        mensagens.limpar();
        // Answered afresh in each round, before F5, because the question comes up while the key is
        // being handled.
        mensagens.responderNao();
        tecla(f, Qt::Key_F5);
        const bool perguntou =
            !mensagens.textos().filter(QStringLiteral("não é de operação tributada")).isEmpty();
        EXPECT_EQ(perguntou, c.pergunta) << c.cst << ": " << mensagens.textos().join('|').toStdString();
        if (c.pergunta) {
            EXPECT_TRUE(f.isVisible()) << c.cst;
            EXPECT_EQ(f.PageControl1->currentWidget(), f.tsImpostos) << c.cst;
            EXPECT_EQ(f.edtCST->text(), QString::fromLatin1(c.cst));
        }
        // A CST that raises no question lets the save go through and closes the form, so there is
        // nothing left to send F5 to. With 000 that happens, and the count below finds it stored.
        if (!f.isVisible())
            break;
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PRODUTO WHERE CSTICMS = '000'"), 1)
        << "saved at the first taxed CST";
}

// The CST for another state holds origin and situation, as the one inside the state: the company's
// default "041" arrives whole and three typed characters stay.
TEST_F(TelasProdutosTest, CstForaDoEstadoTemTresCaracteres) {
    exec("UPDATE EMPRESA SET CRT = 3, CST_EXTERNO = '041'");
    TFrmCadProduto f(*contexto);
    f.inserir();
    f.show();
    preencher(f, QStringLiteral("CAFÉ"));
    EXPECT_EQ(f.edtCSTExterno->text(), QStringLiteral("041"));
    f.PageControl1->setCurrentWidget(f.tsImpostos);
    f.edtCSTExterno->setFocus();
    // With the old value selected, the first key replaces it. Four digits are then typed and the
    // fourth is dropped: 0600 leaves 060.
    f.edtCSTExterno->selectAll();
    QTest::keyClicks(f.edtCSTExterno, QStringLiteral("0600"));
    EXPECT_EQ(f.edtCSTExterno->text(), QStringLiteral("060"));
}

TEST_F(TelasProdutosTest, KitEscondeOFiscalERecusaSemComponentes) {
    TFrmCadProduto f(*contexto);
    f.inserir();
    f.show();
    // Everything else is filled in, so the refusal at the end can only be about the missing
    // components.
    preencher(f, QStringLiteral("CESTA"));
    // A quantity is typed before the box is ticked to show that turning the product into a kit
    // resets it to 0,000, not merely locks it.
    f.edtQtdAtual->setText(QStringLiteral("5"));
    f.ckComposicao->click();
    EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.tsImpostos)));
    EXPECT_TRUE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.tsComposicao)));
    EXPECT_EQ(f.PageControl1->tabText(f.PageControl1->indexOf(f.tsComposicao)), QStringLiteral("Composição"));
    EXPECT_FALSE(f.edtNCM->isVisibleTo(&f));
    // No empty "NCM" and "CEST" labels are left for a kit.
    const auto rotuloVisivel = [&f](const char* texto) {
        for (QLabel* l : f.tsBasicos->findChildren<QLabel*>())
            if (l->text() == QLatin1String(texto))
                return l->isVisibleTo(&f);
        return false;
    };
    EXPECT_FALSE(rotuloVisivel("NCM"));
    EXPECT_FALSE(rotuloVisivel("CEST"));
    EXPECT_FALSE(f.edtQtdAtual->isEnabled());
    EXPECT_EQ(f.edtQtdAtual->text(), QStringLiteral("0,000"));
    EXPECT_FALSE(f.ckFracionado->isEnabled());
    EXPECT_FALSE(f.ckGas->isEnabled());
    f.btnSalvarClick();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Adicione itens para a composição do produto!")));
    EXPECT_TRUE(f.isVisible());

    // The two boxes exclude each other and share one page, so ticking this one unticks the kit and
    // renames the page from "Composição" to "Itens". Unticking it hides the page.
    f.ckFabricado->click();
    EXPECT_FALSE(f.ckComposicao->isChecked());
    EXPECT_EQ(f.PageControl1->tabText(f.PageControl1->indexOf(f.tsComposicao)), QStringLiteral("Itens"));
    f.ckFabricado->click();
    EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.tsComposicao)));
    EXPECT_TRUE(rotuloVisivel("NCM")) << "back when it is no kit";
    EXPECT_TRUE(f.edtNCM->isVisibleTo(&f));
    f.ckFracionado->click();
    EXPECT_FALSE(f.ckPesavel->isEnabled());
    EXPECT_FALSE(f.ckGas->isEnabled());
}

TEST_F(TelasProdutosTest, SantaCatarinaExigeIatEIppt) {
    exec("UPDATE EMPRESA SET UF = 'SC'");
    // A product stored without IAT and IPPT. Opening it for editing works; saving it in SC is what
    // demands the two values.
    exec("INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
         "ULT_COMPRA_ANTERIOR, "
         "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, "
         "ALIQ_PIS, "
         "ALIQ_COF, NCM, CFOP, ORIGEM, SITUACAO_TRIBUTARIA, CSOSN, CSTS, ID_USUARIO) VALUES (1, 40, 'CAFÉ "
         "ANTIGO', 1, "
         "CURRENT_DATE, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, '09012100', '5102', 0, 'T', '102', '01', 1)");
    TFrmCadProduto f(*contexto);
    ASSERT_TRUE(f.editar(40));
    f.show();
    EXPECT_TRUE(f.cbIAT->isVisibleTo(&f));
    EXPECT_TRUE(f.lblUsuario->isVisibleTo(&f));
    EXPECT_EQ(f.edtUsuario->text(), QStringLiteral("ADMIN"));
    f.btnSalvarClick();
    EXPECT_TRUE(
        mensagens.mostrou(QStringLiteral("Selecione o IAT (Indicador de Arredondamento ou Truncamento)!")));
    EXPECT_EQ(f.focusWidget(), f.cbIAT);
    // Both lists are filled before the next save, so the product goes through and the two letters
    // are read back together as "AP".
    escolher(f.cbIAT, QStringLiteral("A"));
    escolher(f.cbIPPT, QStringLiteral("P"));
    f.btnSalvarClick();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(escalar("SELECT IAT || IPPT FROM PRODUTO WHERE CODIGO = 40").toString(), QStringLiteral("AP"));
    EXPECT_FALSE(escalar("SELECT HASH FROM PRODUTO WHERE CODIGO = 40").isNull()) << "SC writes the digests";

    exec("UPDATE EMPRESA SET UF = 'SP'");
    // Built after the state has changed, so the form lays out its fields for SP and leaves the IAT
    // list out.
    TFrmCadProduto sp(*contexto);
    sp.inserir();
    sp.show();
    EXPECT_FALSE(sp.cbIAT->isVisibleTo(&sp));
}

TEST_F(TelasProdutosTest, PaginasPedemOBasicoERegistroRapidoCopiaALinhaAtual) {
    TFrmCadProduto f(*contexto);
    f.inserir();
    f.show();
    // The page change is undone by the form itself: with description and group missing it returns
    // to the basic page and names both fields.
    f.PageControl1->setCurrentWidget(f.tsPromocao);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.tsBasicos);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral(
        "Preencha os campos do produto para alternar entre os painéis:\r\nDescrição\r\nGrupo")));

    // The group window is modal and click() does not return until it closes, so the step that
    // closes it has to be queued first.
    passos.push_back([](QDialog& d) { d.reject(); }); // closed without choosing
    f.btnGrupo->click();
    EXPECT_EQ(janelas, QStringList{QStringLiteral("frmGrupo")});
    EXPECT_EQ(f.cbGrupo->currentData().toString(), QStringLiteral("1")) << "the list's current row is taken";
    EXPECT_TRUE(f.btnGrupo->isEnabled());

    f.edtDescricao->setText(QStringLiteral("CAFÉ"));
    // The same page change now holds, since the description was typed and the group came from the
    // list.
    f.PageControl1->setCurrentWidget(f.tsPromocao);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.tsPromocao);
    // The start is one day after the end. The dates are only compared on saving, and the refusal
    // brings the user back to this page.
    f.edtInicioPromocao->setText(QStringLiteral("10/03/2026"));
    f.edtFimPromocao->setText(QStringLiteral("09/03/2026"));
    // The empty text keeps CAFÉ and fills in the rest, leaving the dates as the only reason to
    // refuse.
    preencher(f, QString());
    f.btnSalvarClick();
    EXPECT_TRUE(mensagens.mostrou(
        QStringLiteral("Data de início da promoção não pode ser maior que a data do fim!")));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.tsPromocao);
    // Called directly rather than through the button. Afterwards the product's field reads as an
    // empty QVariant, so no date is left behind in the data either.
    f.btnLimparPromocaoClick();
    EXPECT_EQ(f.produto().valor("INICIO_PROMOCAO"), QVariant());
}

TEST_F(TelasProdutosTest, FotoAcimaDe600PixelsERecusadaEAAbaixoGuardada) {
    QTemporaryDir pasta;
    const QString grande = pasta.filePath(QStringLiteral("grande.png"));
    const QString pequena = pasta.filePath(QStringLiteral("pequena.png"));
    // One pixel over the limit in width and far under it in height, so a single side is enough for
    // the refusal.
    QImage(601, 20, QImage::Format_RGB32).save(grande);
    QImage(40, 40, QImage::Format_RGB32).save(pequena);
    QString escolhida = grande;
    // The lambda captures the path by reference: assigning escolhida later changes what the next
    // file choice returns, without setting the hook again.
    escolherArquivo = [&](QFileDialog&) { return escolhida; };

    TFrmCadProduto f(*contexto);
    f.inserir();
    f.show();
    preencher(f, QStringLiteral("CAFÉ"));
    // The large picture is loaded and shown; its size is only refused on saving.
    f.btnCarregarFoto->click();
    EXPECT_FALSE(f.imgFoto->isHidden());
    f.btnSalvarClick();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Tamanho da imagem deve ser no máximo 600 x 600px!")));
    f.btnLimparFoto->click();
    EXPECT_FALSE(f.lblSemFoto->isHidden());
    escolhida = pasta.filePath(QStringLiteral("nao-existe.jpg"));
    f.btnCarregarFoto->click();
    EXPECT_FALSE(f.lblSemFoto->isHidden()) << "an unreadable file changes nothing";
    escolhida = pequena;
    f.btnCarregarFoto->click();
    const int codigo = f.edtCodigo->text().toInt();
    f.btnSalvarClick();
    EXPECT_FALSE(f.isVisible());
    // Decodes the stored bytes and compares only the size, as the pixels of the test images were
    // never set.
    const QImage guardada = QImage::fromData(
        escalar("SELECT FOTO FROM PRODUTO WHERE CODIGO = :C", {{":C", codigo}}).toByteArray());
    EXPECT_EQ(guardada.size(), QSize(40, 40));
}

// A list opens on the user's key only, and once closed (Esc or a choice) stays closed, even when a save
// check puts the focus back in it: the form goes through every list of every page and saves.
TEST_F(TelasProdutosTest, ListasAbremSoPelaTeclaEOFormularioPassaPorTodasEGrava) {
    TFrmCadProduto f(*contexto);
    f.inserir();
    f.show();
    QApplication::processEvents();
    preencher(f, QStringLiteral("CAFÉ"));
    // Events are processed twice so that a popup whose opening was put off to a later event is
    // seen too. Without that, a list opening late would pass as closed.
    const auto aberta = [] {
        QApplication::processEvents();
        QApplication::processEvents();
        return QApplication::activePopupWidget() != nullptr;
    };
    int percorridas = 0;
    for (int pagina = 0; pagina < f.PageControl1->count(); ++pagina) {
        if (!f.PageControl1->isTabVisible(pagina))
            continue;
        f.PageControl1->setCurrentIndex(pagina);
        // The form can refuse a page change while basic fields are missing, and the loop would
        // then test the same page again. That is why the product is filled in first.
        ASSERT_EQ(f.PageControl1->currentIndex(), pagina) << mensagens.textos().join(" | ").toStdString();
        for (QComboBox* c : f.PageControl1->widget(pagina)->findChildren<QComboBox*>()) {
            // Hidden, disabled or empty lists are passed over, since no popup can be expected from
            // them.
            if (!c->isVisibleTo(&f) || !c->isEnabled() || c->count() == 0)
                continue;
            const std::string nome = c->objectName().toStdString();
            c->setFocus();
            EXPECT_FALSE(aberta()) << nome << ": entering the list opens nothing";
            QTest::keyClick(c, Qt::Key_F4);
            ASSERT_TRUE(aberta()) << nome << ": F4 opens the list";
            // Sent to the popup, which receives the keys while it is open, and not to the combo
            // box.
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            EXPECT_FALSE(aberta()) << nome << ": closed with Esc, it stays closed";
            EXPECT_TRUE(c->hasFocus()) << nome;
            ++percorridas;
        }
    }
    // Guards against the loop skipping everything: with no list visited, all the checks inside it
    // would pass unnoticed.
    EXPECT_GE(percorridas, 12);

    // A choice made in the group list: the list closes and the focus moves on with Tab.
    f.PageControl1->setCurrentWidget(f.tsBasicos);
    exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 2, 'PADARIA', 'S')");
    f.cbGrupo->setFocus();
    // Alt+Down is the other key that opens a combo box, next to the F4 used above.
    QTest::keyClick(f.cbGrupo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(aberta());
    QTest::keyClick(f.cbGrupo->view(), Qt::Key_End);
    QTest::keyClick(f.cbGrupo->view(), Qt::Key_Return);
    EXPECT_FALSE(aberta());
    QTest::keyClick(f.cbGrupo, Qt::Key_Tab);
    EXPECT_FALSE(aberta());
    EXPECT_FALSE(f.cbGrupo->hasFocus());

    // A save check that sends the user to a list opens nothing; corrected, the form saves.
    exec("UPDATE CFOP SET ATIVO = 'N' WHERE CODIGO = 5102"); // by another terminal meanwhile
    // The CFOP was active when the form loaded its list, so this refusal shows that the save looks
    // it up in the table again.
    tecla(f, Qt::Key_F5);
    ASSERT_TRUE(f.isVisible());
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("CFOP Dentro do Estado não encontrado!")))
        << mensagens.textos().join(" | ").toStdString();
    EXPECT_TRUE(f.cbCFOP->hasFocus());
    EXPECT_FALSE(aberta());
    exec("UPDATE CFOP SET ATIVO = 'S' WHERE CODIGO = 5102");
    tecla(f, Qt::Key_F5);
    EXPECT_FALSE(f.isVisible()) << mensagens.textos().join(" | ").toStdString();
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO").toInt(), 1);
}

// Editing a product through the form: stock moved and a cost stored while the form was open stay; what was
// typed is written.
TEST_F(TelasProdutosTest, GravarEdicaoNaoDesfazEstoqueNemCustoDeOutros) {
    // The product is created through the form as well, so that its row holds whatever the form
    // writes, with a stock of 10.
    TFrmCadProduto novo(*contexto);
    novo.inserir();
    novo.show();
    preencher(novo, QStringLiteral("FEIJÃO 1KG"));
    novo.edtQtdAtual->setText(QStringLiteral("10"));
    sair(novo.edtQtdAtual);
    novo.btnSalvarClick();
    ASSERT_FALSE(novo.isVisible()) << mensagens.textos().join(" | ").toStdString();
    const int codigo = novo.FRetornoCadastro.Identificador.toInt();

    TFrmCadProduto f(*contexto);
    ASSERT_TRUE(f.editar(codigo));
    f.show();
    // Another terminal sells 3 and invoices an entry of 2; a purchase stores a new cost.
    catalogo::TDMEstoque estoque(dados->Conexao, dados->sessao);
    // These calls and the update below change the row after the form has read it. The form still
    // holds stock 10 and the old cost, and would undo the changes if it wrote all its fields back.
    estoque.AtualizaEstoque(codigo, *Quantidade::parse("3"), {}, QStringLiteral("S"), QStringLiteral("R"));
    estoque.AtualizaEstoque(codigo, *Quantidade::parse("2"), {}, QStringLiteral("E"), QStringLiteral("F"));
    exec("UPDATE PRODUTO SET PR_CUSTO = 11, PR_CUSTO2 = 11 WHERE CODIGO = :C", {{":C", codigo}});
    f.edtPrVenda->setText(QStringLiteral("16,50"));
    sair(f.edtPrVenda);
    f.btnSalvarClick();
    ASSERT_FALSE(f.isVisible()) << mensagens.textos().join(" | ").toStdString();
    // Stock 10 - 3 = 7, fiscal stock 0 + 2 = 2, the cost from the update and the price typed in
    // the form. The casts fix the number of decimals, so the text can be compared exactly.
    EXPECT_EQ(
        escalar("SELECT CAST(QTD_ATUAL AS INTEGER) || '/' || CAST(QTD_FISCAL AS INTEGER) || ' ' || "
                "CAST(PR_CUSTO AS NUMERIC(18,2)) || ' ' || CAST(PR_VENDA AS NUMERIC(18,2)) FROM PRODUTO "
                "WHERE CODIGO = :C",
                {{":C", codigo}})
            .toString(),
        QStringLiteral("7/2 11.00 16.50"));
}

// What is typed in every kind of field (texts with quotes, prices, quantities, dates, lists, check boxes) is
// what the form shows when the product is opened again; saved again untouched, the row stays as it was.
TEST_F(TelasProdutosTest, GravadoVoltaAoReabrirESalvarSemMudarNaoMudaALinha) {
    // Brand 3 and CFOP 6102 are used in the tables below and have to exist before the form is
    // opened.
    exec("INSERT INTO MARCA (CODIGO, DESCRICAO, ATIVO) VALUES (3, 'PILAO', 'S')");
    exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (6102, 'VENDA FORA', 'S') MATCHING "
         "(CODIGO)");
    // Pointers to members let one table fill the first form and check the second. Each text is
    // written just as the form shows it (12,000 and not 12), because the comparison is literal.
    // The prices agree with one another: 8,50 plus 10 % is 9,35, and (15,71 - 9,35) / 15,71 is
    // 40,48 %.
    const struct {
        QLineEdit* TFrmCadProduto::*campo;
        const char* texto;
    } digitados[] = {
        {&TFrmCadProduto::edtDescricao, "CAFÉ D'OURO \"EXTRA\""},
        {&TFrmCadProduto::edtCodBarra, "7891000100103"},
        {&TFrmCadProduto::edtReferencia, "REF'1"},
        {&TFrmCadProduto::edtLocalizacao, "CORREDOR 3"},
        {&TFrmCadProduto::edtComplemento, "MOÍDO NA HORA"},
        {&TFrmCadProduto::edtPrCusto, "8,50"},
        {&TFrmCadProduto::edtPercCusto, "10,00"},
        {&TFrmCadProduto::edtPrCusto2, "9,35"},
        {&TFrmCadProduto::edtMargem, "40,48"},
        {&TFrmCadProduto::edtPrVenda, "15,71"},
        {&TFrmCadProduto::edtQtdAtacado, "12,000"},
        {&TFrmCadProduto::edtPrecoAtacado, "14,90"},
        {&TFrmCadProduto::edtQtdMin, "2,000"},
        {&TFrmCadProduto::edtQtdAtual, "7,500"},
        {&TFrmCadProduto::edtDataValidade, "31/12/2027"},
        {&TFrmCadProduto::edtDesconto, "5,00"},
        {&TFrmCadProduto::edtPesoB, "0,550"},
        {&TFrmCadProduto::edtPesoL, "0,500"},
        {&TFrmCadProduto::edtDiasValidade, "30"},
        {&TFrmCadProduto::edtNCM, "09012100"},
        {&TFrmCadProduto::edtCEST, "1709600"},
        {&TFrmCadProduto::edtAliqIcms, "18,00"},
        {&TFrmCadProduto::edtCFOPExterno, "6102"},
        {&TFrmCadProduto::edtAliqIcmsExterno, "12,00"},
        {&TFrmCadProduto::edtFCP, "2,00"},
        {&TFrmCadProduto::edtReducaoBase, "33,33"},
        {&TFrmCadProduto::edtMVANormal, "40,00"},
        {&TFrmCadProduto::edtMVA, "35,50"},
        {&TFrmCadProduto::edtAliqPIS, "1,65"},
        {&TFrmCadProduto::edtAliqCOF, "7,60"},
        {&TFrmCadProduto::edtAliqIBS, "0,10"},
        {&TFrmCadProduto::edtCTrib, "000001"},
        {&TFrmCadProduto::edtInicioPromocao, "01/03/2026"},
        {&TFrmCadProduto::edtFimPromocao, "31/03/2026"},
        {&TFrmCadProduto::edtPromoVarejo, "14,50"},
        {&TFrmCadProduto::edtPromoAtacado, "13,90"},
        {&TFrmCadProduto::edtQtdSabores, "2"},
        {&TFrmCadProduto::edtANP, "210203001"},
        {&TFrmCadProduto::edtGLP, "60,0000"},
        {&TFrmCadProduto::edtPesoLiq, "13,0001"},
    };
    // The values are the data behind the list entries, not the text on screen.
    const struct {
        QComboBox* TFrmCadProduto::*campo;
        QString valor;
    } escolhidos[] = {{&TFrmCadProduto::cbTipo, TiposItem.at(1)},
                      {&TFrmCadProduto::cbMarca, QStringLiteral("3")},
                      {&TFrmCadProduto::cbGrupo, QStringLiteral("1")},
                      {&TFrmCadProduto::cbOrigem, QStringLiteral("0")},
                      {&TFrmCadProduto::cbSitTrib, QStringLiteral("T")},
                      {&TFrmCadProduto::cbTipoAlimento, QStringLiteral("B")}};
    // Ticked and unticked boxes are mixed so that neither state can pass merely by being the
    // default.
    const struct {
        QCheckBox* TFrmCadProduto::*campo;
        bool marcado;
    } marcas[] = {{&TFrmCadProduto::ckAtivo, true},
                  {&TFrmCadProduto::ckPermiteVenda, false},
                  {&TFrmCadProduto::ckMonofasica, true},
                  {&TFrmCadProduto::ckFracionado, false},
                  {&TFrmCadProduto::ckFabricado, false}};

    TFrmCadProduto novo(*contexto);
    novo.inserir();
    novo.show();
    for (const auto& d : digitados)
        (novo.*d.campo)->setText(QString::fromUtf8(d.texto));
    for (const auto& e : escolhidos)
        (novo.*e.campo)->setCurrentIndex((novo.*e.campo)->findData(e.valor));
    for (const auto& m : marcas)
        (novo.*m.campo)->setChecked(m.marcado);
    novo.btnSalvarClick();
    ASSERT_FALSE(novo.isVisible()) << mensagens.textos().join(" | ").toStdString();
    const int codigo = novo.FRetornoCadastro.Identificador.toInt();

    // Reads the whole row as NAME=value texts, taking the column names from the result, so a
    // column added to the table later is compared too. A missing row gives an empty list.
    const auto linha = [&] {
        Consulta c(dados->Conexao, QStringLiteral("SELECT * FROM PRODUTO WHERE CODIGO = :C"));
        c.bind(QStringLiteral(":C"), codigo).executar();
        QStringList r;
        if (c.proximo())
            for (int i = 0; i < c.query().record().count(); ++i)
                r << c.query().record().fieldName(i) + QLatin1Char('=') + c.valor(i).toString();
        return r;
    };
    const QStringList gravada = linha();
    // Two empty lists would be equal, so without this the final comparison could pass with no row
    // at all.
    ASSERT_FALSE(gravada.isEmpty());
    EXPECT_TRUE(gravada.contains(QStringLiteral("DESCRICAO=CAFÉ D'OURO \"EXTRA\"")));

    TFrmCadProduto f(*contexto);
    ASSERT_TRUE(f.editar(codigo));
    f.show();
    for (const auto& d : digitados)
        EXPECT_EQ((f.*d.campo)->text(), QString::fromUtf8(d.texto))
            << (f.*d.campo)->objectName().toStdString();
    for (const auto& e : escolhidos)
        EXPECT_EQ((f.*e.campo)->currentData().toString(), e.valor)
            << (f.*e.campo)->objectName().toStdString();
    for (const auto& m : marcas)
        EXPECT_EQ((f.*m.campo)->isChecked(), m.marcado) << (f.*m.campo)->objectName().toStdString();
    EXPECT_EQ(f.edtCodigo->text(), QString::number(codigo));
    EXPECT_EQ(f.edtUsuario->text(), QStringLiteral("ADMIN"));

    // Saved with nothing touched in between: a value rounded, trimmed or reformatted between
    // reading and writing would show as a difference from the first copy.
    f.btnSalvarClick();
    ASSERT_FALSE(f.isVisible()) << mensagens.textos().join(" | ").toStdString();
    EXPECT_EQ(linha(), gravada) << "nothing was changed, nothing is written";
}

// A restaurant marks a drink as the bar's: "Comanda" in the "Parâmetros" box, chosen with the keys. A product
// saved before the choice existed reads as the kitchen's.
TEST_F(TelasProdutosTest, ComandaDoBarEscolhidaPeloTecladoVaiParaOProduto) {
    TFrmCadProduto novo(*contexto);
    novo.inserir();
    novo.show();
    QApplication::processEvents();
    preencher(novo, QStringLiteral("CHOPP 300ML"));
    EXPECT_EQ(novo.cbTipoAlimento->currentText(), QStringLiteral("Cozinha"));
    ASSERT_TRUE(novo.cbTipoAlimento->isVisibleTo(&novo));
    novo.cbTipoAlimento->setFocus();
    // On a closed combo box, Down moves to the next entry without opening the list, here from
    // Cozinha to Bar.
    QTest::keyClick(novo.cbTipoAlimento, Qt::Key_Down);
    EXPECT_EQ(novo.cbTipoAlimento->currentText(), QStringLiteral("Bar"));
    tecla(novo, Qt::Key_F5);
    ASSERT_FALSE(novo.isVisible()) << mensagens.textos().join(" | ").toStdString();
    const int codigo = novo.FRetornoCadastro.Identificador.toInt();
    EXPECT_EQ(escalar("SELECT TIPO_ALIMENTO FROM PRODUTO WHERE CODIGO = :C", {{":C", codigo}}).toString(),
              "B");

    // Puts the row in the state of a product that never had the choice; the form has to read NULL
    // as the kitchen.
    exec("UPDATE PRODUTO SET TIPO_ALIMENTO = NULL WHERE CODIGO = :C", {{":C", codigo}});
    TFrmCadProduto f(*contexto);
    ASSERT_TRUE(f.editar(codigo));
    f.show();
    EXPECT_EQ(f.cbTipoAlimento->currentText(), QStringLiteral("Cozinha"));
}

// Adds four products to the product fixture, picked so that filters can be told apart. Three
// contain CAFÉ but only two begin with it, three codes begin with 12, and product 120 has no
// stock.
class PesquisasTest : public TelasProdutosTest {
protected:
    void SetUp() override {
        TelasProdutosTest::SetUp();
        // The fatal failure check is needed at each level, since returning early from the parent's
        // SetUp does not stop this one.
        if (HasFatalFailure())
            return;
        exec("INSERT INTO MARCA (CODIGO, DESCRICAO, ATIVO) VALUES (1, 'PILAO', 'S')");
        const struct {
            int codigo;
            const char* descricao;
            const char* qtd;
        } linhas[] = {{12, "CAFÉ D'OURO", "3"},
                      {120, "CAFÉ FORTE", "0"},
                      {1234, "BISCOITO CAFÉ", "2"},
                      {3, "ARROZ", "1"}};
        for (const auto& l : linhas)
            exec("INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, GRUPO, FK_MARCA, CODBARRA, DT_CADASTRO, "
                 "ULT_COMPRA, "
                 "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
                 "QTD_ATUAL, "
                 "QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF) VALUES (1, :C, :D, 1, 1, :B, CURRENT_DATE, 0, 0, 0, "
                 "0, 7.5, "
                 "0, 0, :Q, 0, 0, 0, 0)",
                 {{":C", l.codigo},
                  {":D", QString::fromUtf8(l.descricao)},
                  {":B", QStringLiteral("789%1").arg(l.codigo)},
                  {":Q", QLatin1String(l.qtd)}});
    }
    // Reads one column from top to bottom, so a comparison covers the order of the rows as well as
    // their content. Every cell must have an item.
    static QStringList coluna(QTableWidget* g, int c) {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i)
            r << g->item(i, c)->text();
        return r;
    }
};

TEST_F(PesquisasTest, DetalhadaFiltraPorParteComAspasEDevolveADescricao) {
    // With searching by part switched on, CAFÉ also finds BISCOITO CAFÉ, where it is not the first
    // word.
    exec("UPDATE EMPRESA SET PESQUISA_POR_PARTE = 'S', CHECA_ESTOQUE_FISCAL = 'N'");
    TfrmPesquisa p(*contexto);
    p.show();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Pesquisa Detalhada"));
    // The order follows the description, not the code: ARROZ, BISCOITO CAFÉ, CAFÉ D'OURO.
    EXPECT_EQ(coluna(p.grid, 0), (QStringList{"3", "1234", "12"})) << "stock 0 stays out";
    p.edtDescricao->setText(QStringLiteral("CAFÉ"));
    EXPECT_EQ(coluna(p.grid, 1),
              (QStringList{QStringLiteral("BISCOITO CAFÉ"), QStringLiteral("CAFÉ D'OURO")}));
    // Added to the text already there, giving "CAFÉ d'". It still finds CAFÉ D'OURO, so letter
    // case is ignored and the quote is looked for as an ordinary character.
    digitar(p.edtDescricao, QStringLiteral(" d'"));
    EXPECT_EQ(coluna(p.grid, 0), QStringList{"12"});
    EXPECT_EQ(p.grid->item(0, 2)->text(), QStringLiteral("PILAO"));
    EXPECT_EQ(p.grid->item(0, 3)->text(), QStringLiteral("7,50"));
    tecla(p, Qt::Key_F8);
    EXPECT_EQ(p.focusWidget(), p.grid);
    tecla(p, Qt::Key_Return);
    EXPECT_EQ(p.vDescricao, QStringLiteral("CAFÉ D'OURO"));
    EXPECT_FALSE(p.isVisible());

    TfrmPesquisa esc(*contexto);
    esc.show();
    // If the quotes ended the SQL text, the condition would hold for all rows; no rows means the
    // whole input was compared as a brand name.
    digitar(esc.edtMarca, QStringLiteral("X' OR '1'='1"));
    EXPECT_EQ(esc.grid->rowCount(), 0);
    tecla(esc, Qt::Key_Escape);
    EXPECT_EQ(esc.vDescricao, QString());
    EXPECT_FALSE(esc.isVisible());
}

// A long list shows its first rows at once; scrolled to the end (or walked down from the search box) it
// reads the next ones, ending with every row of the search in its order, and hands back the row chosen.
TEST_F(PesquisasTest, ListaLongaLidaAoRolarAteOFim) {
    // Creates 250 products, codes 2000 to 2249, with descriptions that repeat every 53. Each
    // description is therefore shared by four or five rows, and reading in blocks must not lose or
    // repeat any of them where a block ends between equal names.
    exec("EXECUTE BLOCK AS DECLARE I INTEGER = 2000; BEGIN WHILE (I < 2250) DO BEGIN "
         "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, GRUPO, FK_MARCA, CODBARRA, DT_CADASTRO, "
         "ULT_COMPRA, "
         "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, "
         "QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF) VALUES (1, :I, 'MASSA ' || MOD(:I, 53), 1, 1, '5' || :I, "
         "CURRENT_DATE, 0, 0, 0, 0, 4, 0, 0, 1, 0, 0, 0, 0); I = I + 1; END END");
    const auto codigos = [](const auto& linhas) {
        QStringList r;
        for (const auto& l : linhas)
            r << QString::number(l.codigo);
        return r;
    };
    catalogo::PesquisaProdutos servico(contexto->conexao());
    // The same search read in one go, as the reference for the order and content of the grid.
    const QStringList inteira = codigos(servico.detalhada({.descricao = "MASSA"}, false, false));
    ASSERT_EQ(inteira.size(), 250);

    TfrmPesquisa p(*contexto);
    p.show();
    p.edtDescricao->setText(QStringLiteral("MASSA"));
    EXPECT_EQ(p.grid->rowCount(), 100) << "the first rows only";
    // From 100 rows, two further blocks reach 250. The limit of five rounds keeps the test from
    // running forever if scrolling loads nothing.
    for (int vez = 0; vez < 5 && p.grid->rowCount() < 250; ++vez) {
        QApplication::processEvents(); // the grid lays out its new rows before the next scroll
        p.grid->verticalScrollBar()->setValue(p.grid->verticalScrollBar()->maximum());
    }
    EXPECT_EQ(coluna(p.grid, 0), inteira);

    // The service is registered before the window that links products to suppliers is built.
    contexto->definirServico<catalogo::VinculosFornecedor>(
        std::make_shared<compras::VinculosFornecedorCompras>());
    TfrmPesquisaProduto v(*contexto);
    v.edtLoc->setText(QStringLiteral("MASSA"));
    v.show();
    const QStringList vinculo =
        codigos(servico.vinculo(catalogo::ColunaVinculo::Descricao, QStringLiteral("MASSA"), false));
    ASSERT_EQ(v.grid->rowCount(), 100);
    // Starting from row 0, 149 presses end on row 149, which lies past the first 100 rows, so the
    // keys have to cause the next block to be read.
    for (int i = 0; i < 149; ++i)
        QTest::keyClick(v.edtLoc, Qt::Key_Down);
    EXPECT_EQ(v.grid->currentRow(), 149);
    // Only the rows loaded so far are compared, against the same number from the start of the full
    // result.
    EXPECT_EQ(coluna(v.grid, 0), vinculo.mid(0, v.grid->rowCount()));
    tecla(v, Qt::Key_F2);
    EXPECT_EQ(QString::number(v.vCodProduto), vinculo.at(149)) << "the row chosen, read after the first ones";
}

TEST_F(PesquisasTest, VinculoTrocaDeColunaPerguntaPeloVinculoAnteriorEDevolveOProduto) {
    // The purchases' links, as the program hands them in.
    contexto->definirServico<catalogo::VinculosFornecedor>(
        std::make_shared<compras::VinculosFornecedorCompras>());
    // Supplier 9 already links its item A1 to product 12. The window is opened for the same
    // supplier's item B7, so choosing product 12 has to ask first.
    exec("INSERT INTO XMLPRODUTO (ID_FORNECEDOR, ID_PRODUTO_FORN, ID_PRODUTO_LOCAL, FKEMPRESA) VALUES (9, "
         "'A1', 12, 1)");
    TfrmPesquisaProduto p(*contexto);
    p.FFornecedor = 9;
    p.FProduto = QStringLiteral("B7");
    // Set before show, to check that opening the window does not clear a text given by the caller.
    p.edtLoc->setText(QStringLiteral("CAFÉ"));
    p.show();
    EXPECT_EQ(p.edtLoc->text(), QStringLiteral("CAFÉ")) << "the preset text stays";
    EXPECT_EQ(p.grpLocalizar->title(), QStringLiteral("F6 | Localizar <<Descrição>>"));
    // Only descriptions beginning with CAFÉ are found here, which leaves out BISCOITO CAFÉ.
    // Product 120 is listed although its stock is zero, unlike in the detailed search.
    EXPECT_EQ(coluna(p.grid, 0), (QStringList{"12", "120"}));

    // Emits the header's signal directly, as a click on the first column title would.
    p.grid->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(p.edtLoc->text(), QString()) << "choosing the code clears the text";
    EXPECT_EQ(p.grid->horizontalHeaderItem(0)->text(), QStringLiteral(">>Código"));
    // The x is dropped and 12 remains, which finds the codes that begin with it: 12, 120 and 1234.
    digitar(p.edtLoc, QStringLiteral("1x2"));
    EXPECT_EQ(p.edtLoc->text(), QStringLiteral("12")) << "only digits by code";
    EXPECT_EQ(coluna(p.grid, 0), (QStringList{"12", "120", "1234"}));

    // After No the window stays open and the result stays 0, so the caller sees no choice. After
    // Yes the window closes with code, group and price filled in.
    mensagens.responderNao();
    tecla(p, Qt::Key_F2);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Produto já está vinculado! Deseja vincular novamente?")));
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.vCodProduto, 0);
    mensagens.responderSim();
    tecla(p, Qt::Key_F2);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.vCodProduto, 12);
    EXPECT_EQ(p.vCodGrupo, 1);
    EXPECT_EQ(p.vPrecoProduto, *Currency::parse("7.5"));
    // The window removes the earlier link but writes no new one; it only hands back the chosen
    // product.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM XMLPRODUTO"), 0) << "the old link of this supplier is gone";

    TfrmPesquisaProduto sair(*contexto);
    sair.show();
    // A leftover value is planted so that the check shows Esc resetting it to 0, and not merely
    // leaving it as it was.
    sair.vCodProduto = 5;
    tecla(sair, Qt::Key_Escape);
    EXPECT_EQ(sair.vCodProduto, 0);
}

} // namespace
} // namespace ortaga::test
