/*
 * Drives the NF-e list, the entry screen and the windows they open as a user would, by keys, typed
 * text and clicks, then checks widgets, messages and database rows. Some tests replace the fiscal
 * component with a scripted subclass; the transmission fixtures add a local HTTPS server, a
 * certificate and a services file, and let the real component talk to that server. Answers to
 * questions and steps for modal windows are queued before the action that uses them, so their
 * order is part of the test.
 */
#include "NFeTelaFixture.h"
#include "ReportPreview.h"

#include "ImportarNFePassos.h"
#include "Segredos.h"
#include "ServicoNFe.h"
#include "TestSupport.h"
#include "uConsReceber.h"
#include "uImportarNFe.h"

#include <QDirIterator>

namespace {

TEST_F(NFeTelaTest, ListaAlteraDuplicaEPesquisaComAspas) {
    // The fixture starts the numbering at 1500, so this note gets 1500 and the duplicate made
    // below has to come out as 1501.
    const int primeira = novaNota();
    exec("UPDATE NFE_MASTER SET SITUACAO = '2', CHAVE = '35261211222333000181550010000015001000000010', "
         "PROTOCOLO = '135260000000001', XML = '<nfeProc/>', FKVENDA = 7, ID_CLIENTE = 9, TOTAL = 60");
    TfrmConsNFe lista(*contexto);
    lista.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(lista.linhas().isEmpty()) << "tab Aberta";
    // Tab 1 lists SITUACAO '2' and tab 2 lists '3', which later tests rely on too. The window
    // opens on tab 0, the open notes, which is why the list was empty a moment ago.
    lista.tabSituacao->setCurrentIndex(1);
    ASSERT_EQ(lista.linhas().size(), 1);
    EXPECT_EQ(lista.edtChave->text(), "35261211222333000181550010000015001000000010");
    EXPECT_EQ(lista.gridNFe->item(0, 4)->text(), "123.456.789-09");

    // A quote in the search is text like any other.
    lista.tituloClicado(static_cast<int>(nfe::ColunaNFe::Cliente));
    // Pasted into the SQL as it stands, this text would close the literal and add a condition that
    // holds for every row, so the note would still be listed. An empty list shows that the quote
    // reached the query as part of the name.
    digitar(lista.edtLoc, QStringLiteral("MARIA' OR '1'='1"));
    EXPECT_TRUE(lista.linhas().isEmpty());
    lista.edtLoc->clear();
    digitar(lista.edtLoc, QStringLiteral("MARIA"));
    ASSERT_EQ(lista.linhas().size(), 1);

    // An authorised NF-e is not altered.
    lista.btnAlterarClick();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Não é possivel alterar uma NFe transmitida!")));

    // Its duplicate opens in the entry screen: a new number, open, no key nor sale link.
    mensagens.responderSim();
    // The duplicate opens in a modal window that holds up `btnDuplicarClick` until it closes, so
    // the step that inspects and closes it is queued beforehand. The yes queued before it is for
    // the list's question; the one inside the step is for the question about leaving.
    passos.push_back([this](QDialog& d) {
        auto& tela = como<TfrmCadNFe>(d);
        EXPECT_EQ(tela.nota().situacao, "1");
        EXPECT_EQ(tela.nota().numero, 1501);
        EXPECT_TRUE(tela.nota().chave.isEmpty());
        EXPECT_EQ(tela.nota().fkVenda, 0);
        EXPECT_TRUE(tela.btnSalvar->isEnabled());
        mensagens.responderSim();
        tela.reject();
    });
    lista.btnDuplicarClick();
    EXPECT_EQ(
        escalar("SELECT COUNT(*) FROM NFE_MASTER WHERE SITUACAO = '1' AND CODIGO <> :C", {{":C", primeira}})
            .toInt(),
        1);
}

// NF-e that share a number in one series (a database from before numbers were unique keeps them) are named
// when the list opens; a list without them says nothing.
TEST_F(NFeTelaTest, ListaNomeiaNumerosRepetidosDaSerie) {
    {
        // The inner block destroys this window before the table changes, so the second window
        // finds the repeated numbers while it opens.
        TfrmConsNFe lista(*contexto);
        lista.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join('|').toStdString();
    }
    // The unique index would reject the second insert, so it goes first. Both rows then share
    // company 1, series 1 and number 77, which the message has to report as one line counting 2
    // notes.
    exec("DROP INDEX UQ_NFE_MASTER_NUMERO");
    for (int codigo : {901, 902})
        exec("INSERT INTO NFE_MASTER (CODIGO, FKEMPRESA, SERIE, NUMERO, SITUACAO) VALUES (:C, 1, '1', 77, "
             "'2')",
             {{":C", codigo}});
    TfrmConsNFe lista(*contexto);
    lista.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(
        mensagens.mostrou(QString::fromUtf8("Há NF-e gravadas com o mesmo número na mesma série:\nsérie "
                                            "1, número 77: 2 notas\nConfira a situação de cada uma na "
                                            "SEFAZ; as novas NF-e não repetem número.")))
        << mensagens.textos().join('|').toStdString();
}

TEST_F(NFeTelaTest, RelatorioDaListaEmPdf) {
    novaNota();
    novaNota();
    // Both notes get the same customer and value, so the report's total is 2 x 1234.50 = 2469.00,
    // printed as 2.469,00.
    exec("UPDATE NFE_MASTER SET ID_CLIENTE = 9, TOTAL = 1234.5");
    // The template folder is set through a static call and stays in force for the whole process,
    // so it is cleared again after the report; otherwise later tests would inherit it.
    report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    TfrmConsNFe lista(*contexto);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("lista.pdf");
    // While this handler is set, the prepared report goes to a PDF file and not to a window that
    // would wait for a user. It refers to local variables, so an empty handler replaces it before
    // they go out of scope.
    forms::definirTratadorRelatorio([&](const report::PreparedReport& r) { r.writePdf(pdf); });
    lista.btnRelatorioClick();
    forms::definirTratadorRelatorio({});
    report::Report::setTemplateFolder(QString());
    QProcess p;
    // The text is checked through the external pdftotext tool; -layout keeps the columns in place
    // and the final dash sends the result to standard output. If the tool cannot start, the text
    // stays empty and the expectations below fail.
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(20000);
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("LISTA DE NF-e")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("MARIA DA SILVA"));
    EXPECT_TRUE(texto.contains("123.456.789-09"));
    EXPECT_TRUE(texto.contains("ABERTA"));
    EXPECT_TRUE(texto.contains("2.469,00")) << "the list's total";
    EXPECT_TRUE(texto.contains("TOTAL (2 NF-e)"));
}

// The authority's answer to the query, scripted.
class DmNFeRoteiro : public pos_fiscal::TdmNFe {
public:
    using TdmNFe::TdmNFe;
    // Static because the list builds its own component through the factory, and the test holds no
    // instance to configure. The value outlives each instance, so a test has to set it before the
    // action that queries the authority.
    static inline pos_fiscal::RespostaSefaz consulta;

protected:
    pos_fiscal::RespostaSefaz consultarProtocolo() override { return daNota(consulta); }
    // An answer scripted without a key is about the loaded document.
    pos_fiscal::RespostaSefaz daNota(pos_fiscal::RespostaSefaz r) {
        // A fixed answer cannot know the key of the sample note, so the key is taken from the
        // document loaded at the time of the call. An answer that brings its own key is returned
        // unchanged, and with no document loaded the key stays empty.
        if (r.chave.isEmpty() && OrtaNFe().NotasFiscais().Count() > 0)
            r.chave = OrtaNFe().NotasFiscais()[0].NumID();
        return r;
    }
};

TEST_F(NFeTelaTest, RecuperarSemXmlAvisaEComAutorizacaoPassaATransmitida) {
    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, UF, AMBIENTE) VALUES (1, 'SP', 0)");
    const int codigo = novaNota();
    const TfrmConsNFe::FabricaDmNFe fabrica = [](Contexto& c) {
        return std::make_unique<DmNFeRoteiro>(c.conexao(), 1);
    };
    TfrmConsNFe lista(*contexto);
    lista.fabricaDmNFe = fabrica;
    lista.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(lista.linhas().size(), 1);
    ASSERT_TRUE(lista.btnRecuperar->isVisible());
    ASSERT_TRUE(lista.btnRecuperar->isEnabled());
    // F6 is pressed first while no XML is stored, so the command has to stop at the message; the
    // same key is pressed again below once a document is there.
    QTest::keyClick(lista.edtLoc, Qt::Key_F6);
    EXPECT_TRUE(mensagens.mostrou(
        QStringLiteral("Erro XML não encontrado\r\nEntre em contato com o suporte técnico")))
        << mensagens.textos().join('|').toStdString();

    fiscal::nfe::TOrtaNFe componente;
    auto& amostra = componente.NotasFiscais().Add();
    fiscal::nfe::amostra::amostraCompleta(amostra.NFe(), 55, 1);
    exec("UPDATE NFE_MASTER SET XML = :X", {{":X", amostra.GerarXML()}});
    // Status 100 with a protocol says that the authority has authorised the note. The key is left
    // empty for `daNota` to fill. The open note then becomes SITUACAO '2' and leaves the first
    // tab.
    DmNFeRoteiro::consulta = {
        true, 100, QStringLiteral("Autorizado o uso da NF-e"), QStringLiteral("135260000000777"), {}, 0, {}};
    QTest::keyClick(lista.edtLoc, Qt::Key_F6);
    EXPECT_EQ(escalar("SELECT SITUACAO FROM NFE_MASTER WHERE CODIGO = :C", {{":C", codigo}}).toString(), "2");
    EXPECT_TRUE(lista.linhas().isEmpty()) << "no longer open";
}

TEST_F(NFeTelaTest, VisualizarDanfeConformeASituacao) {
    const int codigo = novaNota();
    TfrmConsNFe lista(*contexto);
    lista.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(lista.linhas().size(), 1);
    int vistas = 0;
    QString pdfTexto;
    // The hook replaces the DANFE window: it counts the calls and keeps the page's text. The
    // temporary folder is deleted when the hook returns, so the PDF is read into `pdfTexto` inside
    // it.
    lista.exibirDanfe = [&](const report::PreparedReport& r, QWidget*) {
        ++vistas;
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath("danfe.pdf");
        r.writePdf(pdf);
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(20000);
        pdfTexto = QString::fromUtf8(p.readAllStandardOutput());
    };
    QTest::keyClick(lista.edtLoc, Qt::Key_F8);
    EXPECT_TRUE(mensagens.mostrou(
        QStringLiteral("Erro XML não encontrado\r\nEntre em contato com o suporte técnico")));

    fiscal::nfe::TOrtaNFe componente;
    auto& amostra = componente.NotasFiscais().Add();
    fiscal::nfe::amostra::amostraCompleta(amostra.NFe(), 55, 1);
    exec("UPDATE NFE_MASTER SET XML = :X", {{":X", amostra.GerarXML()}});
    // The document now exists but the note is still SITUACAO '1', so the counter has to stay at 0:
    // having an XML is not enough to show a DANFE.
    QTest::keyClick(lista.edtLoc, Qt::Key_F8);
    EXPECT_EQ(vistas, 0) << "an open NF-e prints nothing";

    exec("UPDATE NFE_MASTER SET SITUACAO = '3' WHERE CODIGO = :C", {{":C", codigo}});
    lista.tabSituacao->setCurrentIndex(2);
    ASSERT_EQ(lista.linhas().size(), 1);
    QTest::keyClick(lista.edtLoc, Qt::Key_F8);
    EXPECT_EQ(vistas, 1);
    EXPECT_TRUE(pdfTexto.contains("DANFE")) << pdfTexto.toStdString();
    EXPECT_TRUE(pdfTexto.contains("NF-e CANCELADA"));
}

// F7 prints the authorised NF-e; a terminal that prints on A4 also keeps its PDF, a roll terminal does not.
TEST_F(NFeTelaTest, ImprimirGravaOPdfSoNoTerminalQueImprimeEmA4) {
    const QString pdfs = pastaPrograma() + QStringLiteral("/pdf-nfe");
    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, UF, AMBIENTE, PATHPDF_NFE) VALUES (1, 'SP', 1, :P)",
         {{":P", pdfs}});
    // The row is tied to this terminal by its name. Its TIPOIMPRESSORA is '1', A4, for the first
    // print and becomes '2', the roll printer, for the second.
    exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, TIPOIMPRESSORA) VALUES (:N, '127.0.0.1', '1')",
         {{":N", contexto->terminal()}});
    novaNota();
    fiscal::nfe::TOrtaNFe componente;
    auto& amostra = componente.NotasFiscais().Add();
    fiscal::nfe::amostra::amostraCompleta(amostra.NFe(), 55, 1);
    const QString xml = amostra.GerarXML();
    componente.NotasFiscais().Clear();
    // The sample is loaded back from its own XML, so `NumID` gives the key of the stored document.
    // The test expects the PDF to be named after that key, followed by -nfe.pdf.
    componente.NotasFiscais().LoadFromString(xml);
    const QString chave = componente.NotasFiscais()[0].NumID();
    exec("UPDATE NFE_MASTER SET XML = :X, SITUACAO = '2', CHAVE = :K", {{":X", xml}, {":K", chave}});

    const QString impresso = pastaPrograma() + QStringLiteral("/impressora.pdf");
    // Qt writes this printer's output to a file, so printing leaves something to check and needs
    // no device. The component receives just a pointer to it, so it is declared before the list
    // and outlives it.
    report::SystemPrinter impressora;
    impressora.printer().setOutputFormat(QPrinter::PdfFormat);
    impressora.printer().setOutputFileName(impresso);
    const TfrmConsNFe::FabricaDmNFe fabrica = [&](Contexto& c) {
        auto dm = std::make_unique<pos_fiscal::TdmNFe>(c.conexao(), 1);
        dm->SetTerminal(c.terminal());
        dm->SetImpressoraRelatorio(&impressora);
        return dm;
    };
    TfrmConsNFe lista(*contexto);
    lista.fabricaDmNFe = fabrica;
    lista.show();
    lista.tabSituacao->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(lista.linhas().size(), 1);
    QTest::keyClick(lista.edtLoc, Qt::Key_F7);
    const QString pdf = pdfs + QStringLiteral("/") + chave + QStringLiteral("-nfe.pdf");
    EXPECT_TRUE(QFileInfo::exists(pdf)) << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(impresso)) << "printed as well";
    EXPECT_TRUE(lista.btnImprimir->isEnabled());

    // The first PDF is removed so that a file found after the second F7 could come from that print
    // alone.
    QFile::remove(pdf);
    exec("UPDATE VENDAS_TERMINAIS SET TIPOIMPRESSORA = '2'");
    QTest::keyClick(lista.edtLoc, Qt::Key_F7);
    EXPECT_FALSE(QFileInfo::exists(pdf)) << "a roll terminal keeps no PDF";
}

TEST_F(NFeTelaTest, SemDireitoDeIncluirNaoHaNovoNemDuplicar) {
    criaUsuario(2, QStringLiteral("CAIXA"), QStringLiteral("SENHA1"), false);
    direitos(QStringLiteral("MnNFe"), "N", "N", "N", 2);
    Sessao s = contexto->sessao();
    // The session is switched before the window is built, because the buttons are checked right
    // after construction. The rights given above are those of user 2, who must not count as a
    // supervisor.
    s.usuario = 2;
    s.supervisor = false;
    contexto->sessao() = s;
    TfrmConsNFe lista(*contexto);
    // The window is not shown, so isVisible() would be false for any button; isVisibleTo() tells
    // whether the button would appear along with its window.
    EXPECT_FALSE(lista.btnNovo->isVisibleTo(&lista));
    EXPECT_FALSE(lista.btnDuplicar->isVisibleTo(&lista));
    EXPECT_FALSE(lista.btnAlterar->isVisibleTo(&lista));
    // A hidden button does not prove that its shortcut is off, so F2 is pressed as well, and the
    // empty table shows that no note was created.
    QTest::keyClick(&lista, Qt::Key_F2);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM NFE_MASTER").toInt(), 0);
}

TEST_F(NFeTelaTest, ParcelasNaTelaDeEmissao) {
    exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, INTERVALO) VALUES (4, 'CREDIARIO', 'F', 30)");
    const int codigo = novaNota();
    exec("UPDATE NFE_MASTER SET SUBTOTAL = 100, TOTAL = 100, ID_CLIENTE = 9, NOME = 'MARIA DA SILVA'");
    TfrmCadNFe tela(*contexto, codigo);
    tela.show();
    QCoreApplication::processEvents();
    tela.btnGerarClick();
    EXPECT_TRUE(
        mensagens.mostrou(QStringLiteral("Forma de pagamento selecionada não permite gerar parcelas!")));
    tela.cbIndPag->setCurrentIndex(tela.cbIndPag->findData(QStringLiteral("1")));
    // Qt emits `activated` for a choice made by the user, not for setCurrentIndex, so the signal
    // is emitted by hand to run the window's handler.
    emit tela.cbIndPag->activated(tela.cbIndPag->currentIndex());
    tela.edtParcelas->setText(QStringLiteral("3"));
    mensagens.responderSim();
    tela.btnGerarClick();
    // 100.00 in 3 parts leaves a cent over, and the first instalment takes it: 33.34 + 33.33 +
    // 33.33 = 100.00. The document is the note's number and a three-digit order, as in 1500/001.
    ASSERT_EQ(tela.gridParcelas->rowCount(), 3);
    EXPECT_EQ(tela.gridParcelas->item(0, 0)->text(), "1500/001");
    EXPECT_EQ(tela.gridParcelas->item(0, 2)->text(), "33,34");
    EXPECT_EQ(tela.gridParcelas->item(1, 2)->text(), "33,33");
    EXPECT_EQ(tela.lblTotalParcelas->text(), "Total Parcelas: 100,00");
    EXPECT_EQ(tela.edtDinheiro->text(), "0,00");
}

// "F7 | Boleto": the slips of this NF-e's instalments only (another NF-e's title is left alone), also once
// the NF-e is authorised, then the NF-e screen's e-mail question and box.
TEST_F(NFeTelaTest, BoletoEmiteAsParcelasDaNota) {
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkpath("Remessa") && QDir(pasta.path()).mkpath("Retorno"));
    // NUMERO_BOLETO 70 is where the slip numbers start, so the three instalments below get 70, 71
    // and 72.
    exec("INSERT INTO CBR_CONFIG (ID_EMPRESA, DIRENVIA, DIRRECEBE, CNAB, TIPOCOBRANCA, CODBANCO, AGENCIA, "
         "AGENCIAD, CONTA, CONTADIG, CODCEDENTE, CARTEIRA, ESPECIEDOC, NUMERO_BOLETO) VALUES (1, :R, :T, "
         "'CNAB 400', 'cobItau', 341, 57, '', '12345', '7', '', '109', 'DM', 70)",
         {{":R", pasta.filePath("Remessa")}, {":T", pasta.filePath("Retorno")}});
    exec("UPDATE PESSOA SET EMAIL1 = 'maria@exemplo.com.br' WHERE CODIGO = 9");
    exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, INTERVALO) VALUES (4, 'CREDIARIO', 'F', 30)");
    // The other note takes number 1500, so the note under test is 1501 and its instalments are
    // 1501/001 to 1501/003. Title 900 belongs to the other note and must keep type 'T' and have no
    // slip number.
    const int outra = novaNota();
    exec("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, FKCLIENTE, DATA, DTVENCIMENTO, VALOR, VRECEBIDO, "
         "VL_RESTANTE, "
         "SITUACAO, TIPO, FK_NFE) VALUES (900, 1, 9, CURRENT_DATE, CURRENT_DATE + 30, 10, 0, 10, 'A', 'T', "
         ":N)",
         {{":N", outra}});
    const int codigo = novaNota();
    exec("UPDATE NFE_MASTER SET SUBTOTAL = 100, TOTAL = 100, ID_CLIENTE = 9, NOME = 'MARIA DA SILVA', INDPAG "
         "= 1 "
         "WHERE CODIGO = :C",
         {{":C", codigo}});
    {
        // The instalments are made in a first window while the note is still open. That window is
        // gone before the status changes, and a second one then opens the authorised note.
        TfrmCadNFe tela(*contexto, codigo);
        tela.show();
        QCoreApplication::processEvents();
        tela.edtParcelas->setText(QStringLiteral("3"));
        mensagens.responderSim();
        tela.btnGerarClick();
        ASSERT_EQ(tela.gridParcelas->rowCount(), 3);
    }
    exec("UPDATE NFE_MASTER SET SITUACAO = '2' WHERE CODIGO = :C", {{":C", codigo}});
    TfrmCadNFe tela(*contexto, codigo);
    tela.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(tela.btnBoleto->isEnabled());
    int paginas = 0;
    // The two steps run in the order they are queued: first the slip preview, then the e-mail box.
    // Each has to close its window, or F7 would not return. The preview has 3 pages, one for each
    // instalment.
    passos.push_back([&](QDialog& d) {
        paginas = como<report::ReportPreviewDialog>(d).report().pageCount();
        d.reject();
    });
    QString legenda, rotulo;
    passos.push_back([&](QDialog& d) {
        auto& caixa = como<QInputDialog>(d);
        legenda = caixa.windowTitle();
        rotulo = caixa.labelText();
        EXPECT_EQ(caixa.textValue(), "maria@exemplo.com.br");
        caixa.reject();
    });
    mensagens.responderSim();
    tecla(tela, Qt::Key_F7);
    EXPECT_EQ(paginas, 3);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Deseja enviar boleto(s) para o e-mail do cliente?")));
    EXPECT_EQ(legenda, "E-mail do cliente");
    EXPECT_EQ(rotulo, "E-mail:");
    // LIST joins the rows into one text, and the inner query orders them by document so that the
    // text can be compared as a whole. An entry is document, type and slip number; the type is now
    // 'B'.
    EXPECT_EQ(escalar("SELECT LIST(DOC || ':' || TIPO || NBOLETO, ' ') FROM (SELECT DOC, TIPO, NBOLETO FROM "
                      "CRECEBER WHERE FK_NFE = :N ORDER BY DOC)",
                      {{":N", codigo}})
                  .toString(),
              "1501/001:B70 1501/002:B71 1501/003:B72");
    EXPECT_EQ(escalar("SELECT COALESCE(NBOLETO, 0) || TIPO FROM CRECEBER WHERE CODIGO = 900").toString(),
              "0T");

    // An NF-e without instalments has nothing to issue.
    TfrmCadNFe semParcelas(*contexto, novaNota());
    mensagens.limpar();
    semParcelas.btnBoletoClick();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Não existem contas a serem baixadas")));
}

TEST_F(NFeTelaTest, DestinatarioItensPorCodigoDeBarrasESalvar) {
    TfrmCadNFe tela(*contexto, novaNota());
    tela.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(tela.btnTransmitir->isEnabled());
    EXPECT_TRUE(tela.btnSalvar->isEnabled());
    EXPECT_FALSE(tela.btnImprimir->isEnabled());

    // Nature of the operation, then the recipient from the search list.
    tela.cbNatureza->setCurrentIndex(tela.cbNatureza->findData(5102));
    emit tela.cbNatureza->activated(tela.cbNatureza->currentIndex());
    digitar(tela.edtNome, QStringLiteral("MARIA"));
    ASSERT_TRUE(tela.lstPessoas->isVisible());
    ASSERT_EQ(tela.lstPessoas->count(), 1);
    // Typing part of the name opened the list of matches, and Enter takes the one match. The list
    // has to close and the note has to carry customer 9.
    enter(tela.edtNome);
    EXPECT_FALSE(tela.lstPessoas->isVisible());
    EXPECT_EQ(tela.nota().idCliente, 9);
    EXPECT_TRUE(tela.chkConsumidorFinal->isChecked()) << "a CPF is a final consumer";
    EXPECT_EQ(tela.edtUF->text(), "SP");

    // Items by barcode: 3 of them, then a quantity refused.
    digitar(tela.edtCodigoBarras, QStringLiteral("3*7891234567895"));
    // The number and asterisk before the barcode give the quantity: 3 x 10.00 = 30.00. The box is
    // emptied after a good read, ready for the next code.
    enter(tela.edtCodigoBarras);
    ASSERT_EQ(tela.gridItens->rowCount(), 1);
    EXPECT_EQ(tela.gridItens->item(0, 7)->text(), "3,000");
    EXPECT_EQ(tela.gridItens->item(0, 10)->text(), "30,000");
    EXPECT_TRUE(tela.edtCodigoBarras->text().isEmpty());
    // Zero is refused with a message and adds no row. The same code without a prefix, typed next,
    // adds a second row even though the product is already in the grid.
    digitar(tela.edtCodigoBarras, QStringLiteral("0*7891234567895"));
    enter(tela.edtCodigoBarras);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Item está com a quantidade inválida!")));
    EXPECT_EQ(tela.gridItens->rowCount(), 1);
    digitar(tela.edtCodigoBarras, QStringLiteral("7891234567895"));
    enter(tela.edtCodigoBarras);
    ASSERT_EQ(tela.gridItens->rowCount(), 2);

    // The quantity typed in the grid recomputes the line and the header.
    tela.gridItens->item(1, 7)->setText(QStringLiteral("2"));
    QCoreApplication::processEvents();
    // The second line is now 2 x 10 = 20, the subtotal 30 + 20 = 50 and the ICMS 18% of 50 = 9.00.
    EXPECT_EQ(tela.itens()[1].total, m("20"));
    EXPECT_EQ(tela.nota().subtotal, m("50"));
    EXPECT_EQ(tela.nota().totalIcms, m("9.00"));

    // Freight typed, then saved: spread over the items.
    tela.edtFrete->setText(QStringLiteral("10,00"));
    // setText does not end the editing, so `editingFinished` is emitted by hand to make the window
    // take the freight. The total goes from 50.00 to 60.00 before F2 is pressed.
    emit tela.edtFrete->editingFinished();
    EXPECT_EQ(tela.edtTotal->text(), "60,00");
    QTest::keyClick(&tela, Qt::Key_F2);
    QCoreApplication::processEvents();
    // The single message so far is the one for the refused quantity; a second would mean that the
    // save complained.
    EXPECT_TRUE(mensagens.mostradas().size() == 1) << mensagens.textos().join('\n').toStdString();
    // Freight is shared in proportion to the value of the lines: 10 x 30 / 50 = 6.00 and 10 x 20 /
    // 50 = 4.00, which add up to the amount typed.
    EXPECT_EQ(tela.itens()[0].frete, m("6.00"));
    EXPECT_EQ(tela.itens()[1].frete, m("4.00"));
    EXPECT_FALSE(tela.btnSalvar->isEnabled());
    EXPECT_TRUE(tela.btnTransmitir->isEnabled());
    EXPECT_TRUE(tela.btnVisualizar->isEnabled());
    EXPECT_EQ(paraMoeda(escalar("SELECT TOTAL FROM NFE_MASTER")), m("60"));

    // Deleting the first item asks, renumbers and sums again.
    tela.gridItens->setFocus();
    // Delete acts on the current row, so the first line is made current. The line that remains was
    // number 2 and has to become 1.
    tela.gridItens->setCurrentCell(0, 3);
    mensagens.responderSim();
    QTest::keyClick(tela.gridItens, Qt::Key_Delete);
    QCoreApplication::processEvents();
    ASSERT_EQ(tela.gridItens->rowCount(), 1);
    EXPECT_EQ(tela.itens()[0].item, 1);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Deseja excluir o item de produto?")));
    EXPECT_FALSE(tela.btnTransmitir->isEnabled()) << "a change after the save asks for another save";
}

TEST_F(NFeTelaTest, SalvarSemNomeRecusado) {
    TfrmCadNFe tela(*contexto, novaNota());
    tela.show();
    QCoreApplication::processEvents();
    tela.btnSalvarClick();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Informe o nome!")));
    EXPECT_FALSE(tela.btnTransmitir->isEnabled());
}

TEST_F(NFeTelaTest, NotaAutorizadaSoImprime) {
    const int codigo = novaNota();
    // SITUACAO '2' is an authorised note, whose data may no longer change; of the buttons checked
    // here, printing alone stays on. The status is written before the window is built, as the
    // window reads it while opening.
    exec("UPDATE NFE_MASTER SET SITUACAO = '2'");
    TfrmCadNFe tela(*contexto, codigo);
    tela.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(tela.btnSalvar->isEnabled());
    EXPECT_FALSE(tela.btnTransmitir->isEnabled());
    EXPECT_FALSE(tela.btnVisualizar->isEnabled());
    EXPECT_FALSE(tela.btnImportar->isEnabled());
    EXPECT_TRUE(tela.btnImprimir->isEnabled());
    EXPECT_FALSE(tela.pnlCabecalho->isEnabled());
    EXPECT_FALSE(tela.pnlTotais->isEnabled());
    EXPECT_FALSE(tela.edtCodigoBarras->isEnabled());
    EXPECT_EQ(tela.gridItens->editTriggers(), QAbstractItemView::NoEditTriggers);

    // A contingency note, '7', is closed to saving as well but still has to reach the authority,
    // so transmitting, viewing and printing are allowed.
    exec("UPDATE NFE_MASTER SET SITUACAO = '7'");
    TfrmCadNFe contingencia(*contexto, codigo);
    EXPECT_FALSE(contingencia.btnSalvar->isEnabled());
    EXPECT_TRUE(contingencia.btnTransmitir->isEnabled());
    EXPECT_TRUE(contingencia.btnVisualizar->isEnabled());
    EXPECT_TRUE(contingencia.btnImprimir->isEnabled());
}

// F3 shows the DANFE of the NF-e as it would go; F4 in contingency signs it and keeps it as "7", and a second
// F4 while still in contingency is refused.
TEST_F(NFeTelaTest, VisualizarETransmitirEmContingencia) {
    exec("UPDATE EMPRESA SET CNPJ = '11222333000181', IE = '110042490114', CEP = '01001000', ID_UF = 35, "
         "ID_CIDADE = 3550308, NUMERO = '10' WHERE CODIGO = 1");
    // FORMAEMISSAO 2 makes the window issue in contingency; the transmission fixture below uses 0
    // and sends at once.
    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, UF, AMBIENTE, FORMAEMISSAO) VALUES (1, 'SP', 1, 2)");
    nfe::NotasFiscais s(conexao(), contexto->sessao());
    nfe::NotaFiscal n = *s.ler(novaNota());
    // The note is filled through the service, with the reason for the contingency, and stored
    // before the item is inserted by barcode. The window then opens on a note that needs no
    // typing.
    n.cfop = 5102;
    s.escolherDestinatario(n, *s.destinatario(9));
    n.motivoContingencia = QStringLiteral("SEFAZ FORA DO AR DESDE AS DEZ HORAS");
    s.gravar(n);
    QString msg;
    ASSERT_TRUE(s.inserirPorCodigoBarras(n, QStringLiteral("2*7891234567895"), &msg));

    int danfes = 0;
    TfrmCadNFe tela(*contexto, n.codigo);
    tela.exibirDanfe = [&](fiscal::nfe::TOrtaNFe& nfe, QWidget*) { danfes += nfe.NotasFiscais().Count(); };
    // The hook gives the window's component the test certificate, which signing needs even though
    // nothing is sent. `Salvar` is off so that the component does not save its XML files.
    tela.configurarComponente = [](fiscal::nfe::TOrtaNFe& nfe) {
        auto& cf = nfe.Configuracoes();
        cf.Geral().SetSSLLib(fiscal::TSSLLib::libOpenSSL);
        cf.Certificados().SetArquivoPFX(test::pastaCertificados() + QStringLiteral("titular.pfx"));
        cf.Certificados().SetSenha(test::kSenhaCertificados);
        cf.Arquivos().Salvar = false;
    };
    tela.show();
    QCoreApplication::processEvents();
    QTest::keyClick(&tela, Qt::Key_F2);
    QCoreApplication::processEvents();
    ASSERT_TRUE(tela.btnTransmitir->isEnabled()) << mensagens.textos().join('|').toStdString();
    QTest::keyClick(&tela, Qt::Key_F3);
    EXPECT_EQ(danfes, 1) << mensagens.textos().join('|').toStdString();
    QTest::keyClick(&tela, Qt::Key_F4);
    EXPECT_EQ(escalar("SELECT SITUACAO FROM NFE_MASTER WHERE CODIGO = :C", {{":C", n.codigo}}).toString(),
              "7")
        << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(escalar("SELECT XML FROM NFE_MASTER").toString().contains(QStringLiteral("<Signature")));
    EXPECT_EQ(danfes, 1) << "nothing is shown or sent in contingency";
    EXPECT_TRUE(tela.btnTransmitir->isEnabled()) << "a contingency NF-e is sent later";
    EXPECT_TRUE(tela.btnImprimir->isEnabled());
    QTest::keyClick(&tela, Qt::Key_F4);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("NFe já foi transmitida em modo de contingência!")));
}

// The authority's answers to events and voiding, scripted; prints go to a PDF file.
class DmGestaoRoteiro : public pos_fiscal::TdmNFe {
public:
    // The printer is borrowed, not owned, so whoever builds the component has to keep it alive.
    // The preview is switched off because its window would wait for a user in the middle of a
    // command.
    DmGestaoRoteiro(Conexao& c, report::ReportPrinter* impressora) : TdmNFe(c, 1) {
        SetImpressoraRelatorio(impressora);
        DANFeA4NFe().MostraPreview = false;
    }
    // Shared by the instances the factory makes. The values stay until they are replaced, so the
    // event answer scripted for the cancellation is still in force when the letter is sent later
    // in the test.
    static inline pos_fiscal::RespostaSefaz evento, consulta, inutilizacao;

protected:
    pos_fiscal::RespostaSefaz enviarEventos() override { return daNota(evento); }
    pos_fiscal::RespostaSefaz consultarProtocolo() override { return daNota(consulta); }
    // An answer scripted without a key is about the loaded document.
    pos_fiscal::RespostaSefaz daNota(pos_fiscal::RespostaSefaz r) {
        if (r.chave.isEmpty() && OrtaNFe().NotasFiscais().Count() > 0)
            r.chave = OrtaNFe().NotasFiscais()[0].NumID();
        return r;
    }
    // The range asked for is ignored and the scripted answer returned, so the voided numbers are
    // checked in the table.
    pos_fiscal::RespostaSefaz inutilizar(const QString&, const QString&, int, int, int, int, int) override {
        return inutilizacao;
    }
};

// F4 asks, takes the justification and cancels only what the authority accepted; F5 voids a range in the
// series typed; the letter page stores and sends a letter.
TEST_F(NFeTelaTest, CancelarInutilizarECartaDeCorrecao) {
    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, UF, AMBIENTE, PATHINUTI_NFE) VALUES (1, 'SP', 1, :P)",
         {{":P", pastaPrograma()}});
    const int codigo = novaNota();
    fiscal::nfe::TOrtaNFe componente;
    auto& amostra = componente.NotasFiscais().Add();
    fiscal::nfe::amostra::amostraCompleta(amostra.NFe(), 55, 1);
    exec("UPDATE NFE_MASTER SET XML = :X, SITUACAO = '2'", {{":X", amostra.GerarXML()}});
    report::SystemPrinter impressora;
    impressora.printer().setOutputFormat(QPrinter::PdfFormat);
    impressora.printer().setOutputFileName(pastaPrograma() + QStringLiteral("/impressora.pdf"));
    const TfrmConsNFe::FabricaDmNFe fabrica = [&](Contexto& c) {
        return std::make_unique<DmGestaoRoteiro>(c.conexao(), &impressora);
    };
    // The justifications typed in turn; with none left the user gives up. Each question's starting text kept.
    QStringList justificativas, mostradas;
    int supervisores = 0;
    // One handler answers the dialogs by type: the supervisor window is accepted with user 1, a
    // text question gets the next justification, and other dialogs are rejected. The handler it
    // replaces is kept and put back at the end, because this one refers to variables of the test.
    const auto anterior = modais->definir([&](QDialog& d) {
        if (auto* s = qobject_cast<TFrmSupervisor*>(&d)) {
            ++supervisores;
            s->autorizador = 1;
            return int(QDialog::Accepted);
        }
        if (auto* pergunta = qobject_cast<QInputDialog*>(&d)) {
            // The text shown is recorded before the list is checked, so a question the user gives
            // up on is recorded too. That is how the refused text gets into the list as its second
            // entry.
            mostradas << pergunta->textValue();
            if (justificativas.isEmpty())
                return int(QDialog::Rejected);
            pergunta->setTextValue(justificativas.takeFirst());
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    TfrmConsNFe lista(*contexto);
    lista.fabricaDmNFe = fabrica;
    lista.show();
    lista.tabSituacao->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(lista.linhas().size(), 1);

    mensagens.responderSim();
    // CURTA DEMAIS has 12 characters, below the limit in the message. The window asks again with
    // that text, the handler has no further answer and gives up, and the note stays at '2'.
    justificativas = {QStringLiteral("CURTA DEMAIS")};
    QTest::keyClick(lista.edtLoc, Qt::Key_F4);
    EXPECT_TRUE(
        mensagens.mostrou(QStringLiteral("Justificativa de cancelamento deve ter mais de 15 caracteres!")));
    EXPECT_EQ(mostradas, (QStringList{QString(), QStringLiteral("CURTA DEMAIS")}))
        << "asked again with the text typed";
    EXPECT_EQ(escalar("SELECT SITUACAO FROM NFE_MASTER WHERE CODIGO = :C", {{":C", codigo}}).toString(), "2");
    // Two answers are scripted: 135 for the event itself and 101, cancelled, for a query of the
    // note. With both in place the note becomes '3' and leaves the authorised tab.
    DmGestaoRoteiro::evento = {true, 135, QStringLiteral("Evento registrado"), QStringLiteral("1352"), {},
                               0,    {}};
    DmGestaoRoteiro::consulta = {true, 101, QStringLiteral("Cancelamento de NF-e homologado"), {}, {}, 0, {}};
    justificativas = {QStringLiteral("CLIENTE DESISTIU DA COMPRA")};
    mensagens.responderSim();
    QTest::keyClick(lista.edtLoc, Qt::Key_F4);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Cancelamento da NF-e realizado com sucesso!")))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(escalar("SELECT SITUACAO FROM NFE_MASTER WHERE CODIGO = :C", {{":C", codigo}}).toString(), "3");
    EXPECT_TRUE(lista.linhas().isEmpty()) << "no longer authorised";
    // One supervisor for the attempt refused for its short text and one for the attempt that went
    // through: the approval is not kept from one F4 to the next.
    EXPECT_EQ(supervisores, 2) << "a user who is no supervisor needs one for each cancellation";

    // The letter page: stored and sent for the NF-e of the current row.
    lista.tabSituacao->setCurrentIndex(2);
    ASSERT_EQ(lista.linhas().size(), 1);
    lista.btnCarta->click();
    ASSERT_TRUE(lista.pagCarta->isVisible());
    lista.memCorrecao->setPlainText(QStringLiteral("ONDE SE LE RUA A LEIA-SE RUA B"));
    lista.btnEnviarCarta->click();
    EXPECT_EQ(escalar("SELECT SEQUENCIA FROM NFE_CARTA WHERE FK_NFE = :C", {{":C", codigo}}).toInt(), 1)
        << mensagens.textos().join('|').toStdString();

    // Voiding 20 to 21 in series 1.
    QTest::keyClick(lista.edtLoc, Qt::Key_F5);
    ASSERT_TRUE(lista.pagInutilizacao->isVisible());
    EXPECT_FALSE(lista.pagCarta->isVisible());
    EXPECT_EQ(lista.edtSerie->text(), "1");
    EXPECT_EQ(lista.edtModelo->text(), "55");
    // The range includes both ends, so 20 to 21 has to give two rows with SITUACAO '5', although
    // no note with those numbers existed before.
    lista.edtInicial->setText(QStringLiteral("20"));
    lista.edtFinal->setText(QStringLiteral("21"));
    DmGestaoRoteiro::inutilizacao = {true, 102, QStringLiteral("Inutilização de número homologado"), {}, {},
                                     0,    {}};
    mensagens.responderSim();
    lista.btnEnviarInutilizacao->click();
    modais->definir(anterior);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Inutilização realizada com sucesso!")))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(
        escalar("SELECT COUNT(*) FROM NFE_MASTER WHERE SITUACAO = '5' AND SERIE = '1' AND NUMERO IN (20, 21)")
            .toInt(),
        2);
    EXPECT_FALSE(lista.pagInutilizacao->isVisible());
}

// "Fechar Mês": the accountant's address, the month's checks, then the XML files, the list and the zip
// (of a production NF-e: the package holds no test documents); Ctrl+E queues the DANFE for WhatsApp.
TEST_F(NFeTelaTest, PacoteDoMesEWhatsApp) {
    exec(
        "INSERT INTO VENDAS_PARAMETROS (EMPRESA, UF, AMBIENTE, PATHENVIADA_NFE, PATHPDF, PATHPDF_NFE) VALUES "
        "(1, "
        "'SP', 0, :X, :P, :P)",
        {{":X", pastaPrograma() + QStringLiteral("/NFe")}, {":P", pastaPrograma() + QStringLiteral("/pdf")}});
    const int codigo = novaNota();
    fiscal::nfe::TOrtaNFe componente;
    auto& amostra = componente.NotasFiscais().Add();
    fiscal::nfe::amostra::amostraCompleta(amostra.NFe(), 55, 1);
    exec("UPDATE NFE_MASTER SET XML = :X, SITUACAO = '2', PROTOCOLO = '135260000000101'",
         {{":X", amostra.GerarXML()}});
    const auto anterior = modais->definir([&](QDialog& d) {
        if (auto* pergunta = qobject_cast<QInputDialog*>(&d)) {
            pergunta->setTextValue(QStringLiteral("11987654321"));
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    TfrmConsNFe lista(*contexto);
    lista.show();
    lista.tabSituacao->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(lista.linhas().size(), 1);

    // Without an accountant registered the page still opens but warns about the missing address.
    // The same button is pressed again after the insert, and the address is then filled in.
    lista.btnFecharMes->click();
    EXPECT_TRUE(lista.pagPacote->isVisible());
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("E-mail do contador não cadastrado!")));
    exec("INSERT INTO CONTADOR (CODIGO, NOME, EMAIL) VALUES (1, 'CONTADOR', 'contador@exemplo.com.br')");
    lista.btnFecharMes->click();
    EXPECT_EQ(lista.edtEmail->currentText(), "contador@exemplo.com.br");
    // The month comes from the window's own start date and not from today's, so the expected file
    // names agree with the month the window proposes, for example 202612 for December 2026.
    const QString mes = lista.edtInicio->date().toString(QStringLiteral("yyyyMM"));
    EXPECT_TRUE(lista.edtArquivo->text().endsWith(mes + QStringLiteral(".zip")))
        << lista.edtArquivo->text().toStdString();
    // The zip does not exist until `btnGerarPacote` is pressed, so sending at this point has to
    // stop at the message.
    lista.btnEnviarPacote->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Arquivo não existe!")));

    lista.btnGerarPacote->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Compactação concluída!")))
        << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(lista.edtArquivo->text()));
    const QString relatorio =
        lista.edtRelatorio->text() + QStringLiteral("Lista NF-e Ref.") + mes + QStringLiteral(".pdf");
    ASSERT_TRUE(QFileInfo::exists(relatorio));
    QProcess p;
    p.start("pdftotext", {"-layout", relatorio, "-"});
    p.waitForFinished(20000);
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATÓRIO DE NF-e"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TRANSMITIDA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("135260000000101")));

    QTest::keyClick(lista.edtLoc, Qt::Key_E, Qt::ControlModifier);
    report::Report::setTemplateFolder(QString());
    modais->definir(anterior);
    EXPECT_EQ(escalar("SELECT TRIM(FONE) || '|' || TRIM(STATUS) FROM MENSAGEM_ZAP").toString(),
              "5511987654321@c.us|PENDENTES")
        << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(escalar("SELECT ANEXO FROM MENSAGEM_ZAP")
                    .toString()
                    .endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive));
    (void)codigo;
}

// A 1366 x 768 screen less the task and title bars.
TEST_F(NFeTelaTest, CabeEm1366x768) {
    TfrmCadNFe tela(*contexto, novaNota());
    // The closest acceptable size to 0 x 0 is the smallest one the layout allows. It has to fit in
    // 1366 x 698, which is 768 less 40 and 30 for the bars.
    const QSize minimo = QLayout::closestAcceptableSize(&tela, QSize(0, 0));
    EXPECT_LE(minimo.width(), 1366);
    EXPECT_LE(minimo.height(), 768 - 40 - 30);
    EXPECT_LE(tela.height(), 768 - 40 - 30);
    TfrmConsNFe lista(*contexto);
    const QSize minimoLista = QLayout::closestAcceptableSize(&lista, QSize(0, 0));
    EXPECT_LE(minimoLista.width(), 1366);
    EXPECT_LE(minimoLista.height(), 768 - 40 - 30);
}

TEST_F(NFeTelaTest, SairPerguntaENaoFica) {
    TfrmCadNFe tela(*contexto, novaNota());
    tela.show();
    QCoreApplication::processEvents();
    mensagens.responderNao();
    // `reject` asks before it closes: after a no the window has to stay open, after a yes it goes.
    // Escape in a QDialog also ends in `reject`, so it meets the same question.
    tela.reject();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Tem certeza de que deseja sair da tela?")));
    EXPECT_TRUE(tela.isVisible());
    mensagens.responderSim();
    tela.reject();
    EXPECT_FALSE(tela.isVisible());
}

// The company ready to issue in homologation against the local authority, which authorises every NF-e; a
// window's component is pointed at it by `ligar`.
class NFeTransmissaoTelaTest : public NFeTelaTest {
protected:
    void SetUp() override {
        NFeTelaTest::SetUp();
        if (HasFatalFailure())
            return;
        // The server answers from a folder of ready XML files and is given the `pedidos` folder.
        // As `pedidos` is declared before `servidor` it is destroyed after it, so the folder
        // outlives the server.
        servidor = std::make_unique<test::ServidorHttps>(
            QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/../../../nfe_docs/tests/data/respostas"), pedidos.path());
        ini = pastaPrograma() + QStringLiteral("/servicos.ini");
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The services file maps each service to a URL. Sending and the query of its result share
        // %1, the authorising answer, while the query by key gets its own from %2. `f` is local,
        // so the file is closed and complete when SetUp returns.
        f.write(
            QStringLiteral("[NFe_SP_H]\nNfeAutorizacao_4.00=%1\nNfeRetAutorizacao_4.00=%1\n"
                           "NfeConsultaProtocolo_4.00=%2\n")
                .arg(servidor->url("/respostas/aut-100.xml"), servidor->url("/respostas/sit-nao-consta.xml"))
                .toUtf8());
        exec("UPDATE EMPRESA SET CNPJ = '11222333000181', IE = '110042490114', CEP = '01001000', ID_UF = 35, "
             "ID_CIDADE = 3550308, NUMERO = '10' WHERE CODIGO = 1");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, UF, AMBIENTE, FORMAEMISSAO, PATHPDF_NFE) VALUES (1, "
             "'SP', 1, 0, :P)",
             {{":P", pastaPrograma() + QStringLiteral("/pdf")}});
    }
    // Has to be called before the window uses its component. The path is copied into the lambda,
    // so the lambda does not depend on the fixture object. The CA file lets the local server's
    // certificate be accepted, and the DANFE hook does nothing, as nobody is there to close a
    // preview.
    void ligar(TfrmCadNFe& tela) const {
        tela.exibirDanfe = [](fiscal::nfe::TOrtaNFe&, QWidget*) {};
        tela.configurarComponente = [arquivo = ini](fiscal::nfe::TOrtaNFe& nfe) {
            auto& cf = nfe.Configuracoes();
            cf.Geral().SetSSLLib(fiscal::TSSLLib::libOpenSSL);
            cf.Certificados().SetArquivoPFX(test::pastaCertificados() + QStringLiteral("titular.pfx"));
            cf.Certificados().SetSenha(test::kSenhaCertificados);
            cf.Certificados().SetArquivoCA(test::pastaCertificados() + QStringLiteral("ca.pem"));
            cf.Arquivos().SetPathSchemas(test::nfeSchemasDir());
            cf.Arquivos().Salvar = false;
            cf.WebServices().SetUF(QStringLiteral("SP"));
            cf.WebServices().Ambiente = fiscal::TOrtaTipoAmbiente::taHomologacao;
            cf.WebServices().SetTimeOut(5000);
            cf.Arquivos().SetIniServicos(arquivo);
            // Clearing `Params` before the file is read leaves just the addresses of the local
            // server; without it, entries loaded earlier could stay and be used.
            cf.WebServices().Params.clear();
            nfe.LerParamsIni(false);
        };
    }
    // F2 saves; F4 sends it without the preview.
    void salvarETransmitir(TfrmCadNFe& tela) {
        QTest::keyClick(&tela, Qt::Key_F2);
        QCoreApplication::processEvents();
        // A failed ASSERT_TRUE ends this function but not its caller, so callers check
        // HasFatalFailure before they go on.
        ASSERT_TRUE(tela.btnTransmitir->isEnabled()) << mensagens.textos().join('|').toStdString();
        // Answers are used in the order given, so the no to the preview comes before the yes to
        // sending; reversed, the preview would be accepted and the sending refused.
        mensagens.responderNao(); // no preview
        mensagens.responderSim(); // send
        QTest::keyClick(&tela, Qt::Key_F4);
    }
    QTemporaryDir pedidos;
    std::unique_ptr<test::ServidorHttps> servidor;
    QString ini;
};

// A regime-normal shop (CRT 3) returns part of a purchase: the return NF-e, filled from the purchase return
// by the import window, is transmitted with F4 to the local authority and authorised with the shop's regime
// and the purchase's ICMS.
TEST_F(NFeTransmissaoTelaTest, DevolucaoDeCompraAutorizadaNumaLojaDoRegimeNormal) {
    exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (5202, 'DEVOLUCAO DE COMPRA PARA "
         "COMERCIALIZACAO', 'S')");
    // The supplier as the purchase's XML registered it: a contributor of the normal regime.
    exec("UPDATE PESSOA SET TIPO = 'JURÍDICA', CNPJ = '11.444.777/0001-61', IE = '110042490114', ISENTO = "
         "'0', "
         "REGIME_TRIBUTARIO = 'NORMAL', FORN = 'S', CODMUN = 3509502 WHERE CODIGO = 9");
    exec("UPDATE PRODUTO SET NCM = '22021000', CFOP = 5102, UNIDADE = 'UN' WHERE CODIGO = 100");
    // The purchase had 2 units at 50: item value and ICMS base 100, ICMS 18. The return below
    // takes 1 of the 2, so half of each is expected in the XML.
    exec("INSERT INTO COMPRA_ITENS (ID, FK_COMPRA, EMPRESA, ITEM, FK_PRODUTO, CFOP, CST_ICM, QTD, "
         "VL_UNITARIO, "
         "VL_ITEM, BASE_ICMS, ALIQ_ICMS, VL_ICMS, BASE_ST, ALIQ_ST, VL_ST, BASE_IPI, ALIQ_IPI, VL_IPI, "
         "BASE_PIS, ALIQ_PIS, VL_PIS, BASE_COF, ALIQ_COF, VL_COF, CST_IPI, FRETE1, SEGURO, DESPESA, "
         "DESCONTO) VALUES (700, 70, 1, 1, 100, '5102', '000', 2, 50, 100, 100, 18, 18, 0, 0, 0, 0, 0, 0, "
         "0, 0, 0, 0, 0, 0, NULL, 0, 0, 0, 0)");
    exec("INSERT INTO DEVOLUCA_COMPRA_M (CODIGO, DATA, FK_FORNECEDOR, TOTAL, NUMERO_COMPRA, FK_EMPRESA, "
         "SITUACAO) VALUES (40, CURRENT_DATE, 9, 50, 70, 1, 'F')");
    exec("INSERT INTO DEVOLUCAO_COMPRA_D (CODIGO, FK_DEVOLUCAO_COMPRA_M, ID_PRODUTO, FK_COMPRA_ITEM, "
         "QTD_COMPRADA, QTD_DEVOLVIDA, PRECO, TOTAL) VALUES (41, 40, 100, 700, 2, 1, 50, 50)");
    nfe::NotasFiscais s(conexao(), contexto->sessao());
    nfe::NotaFiscal n = *s.ler(novaNota());
    n.cfop = 5202;
    s.escolherDestinatario(n, *s.destinatario(9));
    s.gravar(n);
    nfe::Referencia r = s.novaReferencia(n.codigo);
    // A return NF-e has to name the note it returns, so that note's key is stored as a reference
    // before the window opens.
    r.referencia = QStringLiteral("35261211444777000161550010000000011000000010");
    s.gravarReferencia(r);

    TfrmCadNFe tela(*contexto, n.codigo);
    ligar(tela);
    tela.show();
    QCoreApplication::processEvents();
    // F6 opens the import window as a modal one, so the step that works in it is queued first, and
    // the key press returns after the import has ended.
    passos.push_back([&](QDialog& d) { test::importarDevolucaoDeCompra(como<TfrmImportarNFe>(d)); });
    QTest::keyClick(&tela, Qt::Key_F6);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Importação realizada com sucesso!")))
        << mensagens.textos().join('|').toStdString();
    salvarETransmitir(tela);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("NF-e transmitida com sucesso!")))
        << mensagens.textos().join('|').toStdString();
    // SITUACAO 2 is the program's own status for authorised and CSTAT 100 the authority's code, so
    // one comparison covers both.
    EXPECT_EQ(escalar("SELECT SITUACAO || '|' || CSTAT FROM NFE_MASTER WHERE CODIGO = :C", {{":C", n.codigo}})
                  .toString(),
              "2|100");
    const QString xml =
        escalar("SELECT XML FROM NFE_MASTER WHERE CODIGO = :C", {{":C", n.codigo}}).toString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<CRT>3</CRT>"))) << xml.toStdString();
    // Half of the purchase: base 1 x 50.00 = 50.00 and ICMS 18% of it = 9.00. The group is ICMS00
    // because a CRT 3 company uses CST; CSOSN belongs to the Simples regime and must not appear.
    EXPECT_TRUE(xml.contains(QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>50.00"
                                            "</vBC><pICMS>18.0000</pICMS><vICMS>9.00</vICMS></ICMS00>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<finNFe>4</finNFe>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("CSOSN")));
}

// A sale NF-e to a reseller with ST and IPI on two instalments: F2, the instalments generated, F4, and the
// authority's authorisation; the XML carries IPI by rate and the ST base with the IPI, the titles reach the
// receivables.
TEST_F(NFeTransmissaoTelaTest, VendaComStEIpiEmDuasParcelasAutorizada) {
    exec("UPDATE PESSOA SET TIPO = 'JURÍDICA', CNPJ = '11.444.777/0001-61', IE = '110042490114', ISENTO = "
         "'0', "
         "REGIME_TRIBUTARIO = 'SIMPLES', CODMUN = 3509502 WHERE CODIGO = 9");
    // These rates lead to the amounts checked at the end. Price 10.00, IPI 10% = 1.00, ST base
    // (10.00 + 1.00) x 1.40 = 15.40, ST 15.40 x 18% = 2.77 less the ICMS of 1.80 = 0.97, total
    // 10.00 + 1.00 + 0.97 = 11.97.
    exec("UPDATE PRODUTO SET CSTICMS = '010', MVA = 40, ALIQ_IPI = 10, CSTIPI = '50', COD_ENQ_IPI = '999', "
         "NCM = '32091010', UNIDADE = 'UN' WHERE CODIGO = 100");
    exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (5102, 'VENDA DE MERCADORIA', 'S')");
    nfe::NotasFiscais s(conexao(), contexto->sessao());
    nfe::NotaFiscal n = *s.ler(novaNota());
    n.cfop = 5102;
    n.indPag = 1;
    s.escolherDestinatario(n, *s.destinatario(9));
    s.gravar(n);
    QString msg;
    ASSERT_TRUE(s.inserirPorCodigoBarras(n, QStringLiteral("7891234567895"), &msg)) << msg.toStdString();

    TfrmCadNFe tela(*contexto, n.codigo);
    ligar(tela);
    tela.show();
    QCoreApplication::processEvents();
    // F2 comes before `btnGerar` so that the instalments are made from a saved note.
    // `salvarETransmitir` presses F2 again afterwards, since it covers both steps.
    QTest::keyClick(&tela, Qt::Key_F2);
    QCoreApplication::processEvents();
    tela.edtParcelas->setText(QStringLiteral("2"));
    mensagens.responderSim(); // generate the instalments
    tela.btnGerar->click();
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER WHERE FK_NFE = :C", {{":C", n.codigo}}).toInt(), 2)
        << mensagens.textos().join('|').toStdString();
    salvarETransmitir(tela);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(escalar("SELECT SITUACAO || '|' || CSTAT || '|' || TOTAL FROM NFE_MASTER WHERE CODIGO = :C",
                      {{":C", n.codigo}})
                  .toString(),
              "2|100|11.97")
        << mensagens.textos().join('|').toStdString();
    const QString xml =
        escalar("SELECT XML FROM NFE_MASTER WHERE CODIGO = :C", {{":C", n.codigo}}).toString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<vBCST>15.40</vBCST><pICMSST>18.0000</pICMSST><vICMSST>0.97"
                                            "</vICMSST>")))
        << xml.toStdString();
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<IPITrib><CST>50</CST><vBC>10.00</vBC><pIPI>10.0000</pIPI><vIPI>1.00"
                                    "</vIPI></IPITrib>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<nDup>002</nDup>")));
    // 11.97 does not divide into two equal amounts of whole cents, so the sum shows that no cent
    // is lost between the note and its instalments.
    EXPECT_EQ(paraMoeda(escalar("SELECT SUM(VALOR) FROM CRECEBER WHERE FK_NFE = :C", {{":C", n.codigo}})),
              m("11.97"));
}

// The company's fiscal settings as the settings window stores them (certificate, libraries, the NF-e
// folders of the program); the module of each window configured by the program, pointed at the local
// authority by the services file `ini`, whose answers `servicos` names.
class NFeProgramaTelaTest : public NFeTransmissaoTelaTest {
protected:
    void SetUp() override {
        NFeTransmissaoTelaTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("UPDATE PESSOA SET TIPO = 'JURÍDICA', CNPJ = '11.444.777/0001-61', IE = '110042490114', "
             "ISENTO = '0', REGIME_TRIBUTARIO = 'NORMAL', CODMUN = 3509502 WHERE CODIGO = 9");
        exec("UPDATE PRODUTO SET NCM = '22021000', UNIDADE = 'UN' WHERE CODIGO = 100");
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (5102, 'VENDA DE MERCADORIA', "
             "'S')");
        // Unlike `ligar`, which sets the component by hand, this fixture stores the settings in
        // the table and lets the program read them, so the way from settings to component is
        // tested too. The password is stored enciphered, as the column is expected to hold it.
        exec(
            "UPDATE VENDAS_PARAMETROS SET CAMINHO_CERTIFICADO = :C, SENHACERTIFICADO = :S, TIPO_EMISSAO = 1, "
            "CRYPTLIB = 1, HTTPLIB = 3, XMLSIGN = 4, PATHSCHEMAS_NFE = :SC, PATHENVIADA_NFE = :E, "
            "PATHSALVARNFE = :X, PATHEVENTO_NFE = :EV WHERE EMPRESA = 1",
            {{":C", test::pastaCertificados() + QStringLiteral("titular.pfx")},
             {":S", cifrarSegredo(QString::fromLatin1(test::kSenhaCertificados))},
             {":SC", test::nfeSchemasDir()},
             {":E", enviadas},
             {":X", geradas},
             {":EV", pastaPrograma() + QStringLiteral("/NFE/Evento")}});
        // The hook changes what has to differ from a real shop, the service addresses and the CA,
        // and leaves the rest to the stored settings. It reads the file when a module is
        // configured, so a file rewritten by `servicos` counts if that was done before.
        contexto->servico<nfe::ServicoNFe>().aoConfigurarModulo = [this](fiscal::nfe::TOrtaNFe& nfe) {
            auto& c = nfe.Configuracoes();
            c.Arquivos().SetIniServicos(ini);
            c.WebServices().Params.clear();
            nfe.LerParamsIni(false);
            c.Certificados().SetArquivoCA(test::pastaCertificados() + QStringLiteral("ca.pem"));
        };
    }
    // The answers of the authorisation and of the event reception, files of the answers folder.
    void servicos(const char* autorizacao, const char* evento = "eve-cce-135.xml") {
        const auto url = [this](const char* arquivo) {
            return servidor->url(("/respostas/" + std::string(arquivo)).c_str());
        };
        // Opening for writing empties the file, so the answers SetUp wrote are replaced, not added
        // to. The file is closed when the function returns; call this before the NF-e is sent.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[NFe_SP_H]\nNfeAutorizacao_4.00=%1\nNfeRetAutorizacao_4.00=%1\n"
                               "NfeConsultaProtocolo_4.00=%2\nRecepcaoEvento_4.00=%3\n")
                    .arg(url(autorizacao), url("sit-nao-consta.xml"), url(evento))
                    .toUtf8());
    }
    // A sale NF-e of one item to the customer, F2 and F4 in its window; on credit, its `parcelas`
    // instalments generated in the window first.
    int transmitirVenda(int parcelas = 0) {
        nfe::NotasFiscais s(conexao(), contexto->sessao());
        nfe::NotaFiscal n = *s.ler(novaNota());
        n.cfop = 5102;
        // 1 is payment on credit, without which the window refuses to generate instalments; with
        // no instalments the note is paid at once, 0.
        n.indPag = parcelas > 0 ? 1 : 0;
        s.escolherDestinatario(n, *s.destinatario(9));
        s.gravar(n);
        QString msg;
        EXPECT_TRUE(s.inserirPorCodigoBarras(n, QStringLiteral("7891234567895"), &msg)) << msg.toStdString();
        TfrmCadNFe tela(*contexto, n.codigo);
        tela.exibirDanfe = [](fiscal::nfe::TOrtaNFe&, QWidget*) {};
        tela.show();
        QCoreApplication::processEvents();
        if (parcelas > 0) {
            QTest::keyClick(&tela, Qt::Key_F2);
            tela.edtParcelas->setText(QString::number(parcelas));
            mensagens.responderSim(); // generate the instalments
            tela.btnGerar->click();
        }
        salvarETransmitir(tela);
        return n.codigo;
    }
    // Gives bare file names, so a file can be compared between two folders. Subfolders are
    // searched too, and a folder that does not exist yet gives an empty list.
    static QStringList arquivos(const QString& pasta) {
        QStringList nomes;
        QDirIterator it(pasta, {QStringLiteral("*-nfe.xml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            nomes << QFileInfo(it.next()).fileName();
        return nomes;
    }
    static QString textoDoPdf(const QString& pdf) {
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // These two are initialised while the fixture is constructed, before SetUp, so
    // `pastaPrograma()` has to be ready by then. SetUp stores them in the settings and the tests
    // read the folders directly.
    const QString enviadas = pastaPrograma() + QStringLiteral("/NFE/enviadas");
    const QString geradas = pastaPrograma() + QStringLiteral("/NFE/Xml");
};

// Only an authorised NF-e's file stays in the NF-e folder: a refused one's goes with the generated files,
// where the accountant's package doesn't look.
TEST_F(NFeProgramaTelaTest, SoAAutorizadaFicaNaPastaDasEnviadas) {
    struct Caso {
        const char* resposta;
        const char* situacao;
        bool naEnviadas;
    };
    // The refused case comes first: answer 233 leaves the note open, 1, with that code, and answer
    // 100 makes it 2. The trace names the answer, so a failure shows which pass it came from.
    for (const Caso& caso : {Caso{"aut-233.xml", "1|233", false}, Caso{"aut-100.xml", "2|100", true}}) {
        SCOPED_TRACE(caso.resposta);
        servicos(caso.resposta);
        // The names in both folders are noted before sending. Files of the first pass are still
        // there in the second, so the difference alone tells which file the present note left.
        const QStringList antes = arquivos(enviadas) + arquivos(geradas);
        mensagens.limpar();
        const int codigo = transmitirVenda();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(
            escalar("SELECT SITUACAO || '|' || CSTAT FROM NFE_MASTER WHERE CODIGO = :C", {{":C", codigo}})
                .toString(),
            caso.situacao)
            << mensagens.textos().join('|').toStdString();
        QStringList novos = arquivos(caso.naEnviadas ? enviadas : geradas);
        for (const QString& a : antes)
            novos.removeAll(a);
        ASSERT_EQ(novos.size(), 1) << arquivos(enviadas).join(' ').toStdString() << " / "
                                   << arquivos(geradas).join(' ').toStdString();
        EXPECT_EQ(arquivos(caso.naEnviadas ? geradas : enviadas).count(novos.first()), 0)
            << novos.first().toStdString();
    }
}

// The letter of the NF-e list, registered by the local authority, prints with the conditions of use it
// was sent with.
TEST_F(NFeProgramaTelaTest, CartaDeCorrecaoImpressaComAsCondicoesDeUso) {
    servicos("aut-100.xml");
    const int codigo = transmitirVenda();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(escalar("SELECT SITUACAO FROM NFE_MASTER WHERE CODIGO = :C", {{":C", codigo}}).toString(), "2")
        << mensagens.textos().join('|').toStdString();
    const QString impresso = pastaPrograma() + QStringLiteral("/impressora.pdf");
    report::SystemPrinter impressora;
    impressora.printer().setOutputFormat(QPrinter::PdfFormat);
    impressora.printer().setOutputFileName(impresso);
    TfrmConsNFe lista(*contexto);
    // The window's default factory is kept and wrapped, so the component is still configured by
    // the program and just its printer and preview change.
    const TfrmConsNFe::FabricaDmNFe padrao = lista.fabricaDmNFe;
    lista.fabricaDmNFe = [&](Contexto& c) {
        auto dm = padrao(c);
        dm->SetImpressoraRelatorio(&impressora);
        dm->DANFeA4NFe().MostraPreview = false;
        return dm;
    };
    lista.show();
    lista.tabSituacao->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(lista.linhas().size(), 1);
    lista.btnCarta->click();
    ASSERT_TRUE(lista.pagCarta->isVisible());
    lista.memCorrecao->setPlainText(QStringLiteral("ONDE SE LE RUA A LEIA-SE RUA B"));
    mensagens.limpar();
    lista.btnEnviarCarta->click();
    EXPECT_EQ(escalar("SELECT SEQUENCIA FROM NFE_CARTA WHERE FK_NFE = :C", {{":C", codigo}}).toInt(), 1)
        << mensagens.textos().join('|').toStdString();
    ASSERT_TRUE(QFileInfo::exists(impresso)) << mensagens.textos().join('|').toStdString();
    // The PDF text breaks long sentences at the line ends; `simplified` turns each run of white
    // space into one space, so a sentence can be searched whole.
    const QString texto = textoDoPdf(impresso).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("CONDIÇÕES DE USO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("A Carta de Correcao e disciplinada pelo paragrafo 1o-A")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("III - a data de emissao ou de saida.")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ONDE SE LE RUA A LEIA-SE RUA B")));
}

// A slip that fails from the entry screen (no settings, an account digit stored before it was checked, an
// own number too long for the bank) leaves the open NF-e as it was: F3 of the list opens it again with its
// instalments and F7 enabled.
TEST_F(NFeTelaTest, FalhaDoBoletoNaoImpedeReabrirANota) {
    exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, INTERVALO) VALUES (4, 'CREDIARIO', 'F', 30)");
    struct Caso {
        const char* contaDigito;
        int numeroBoleto;
        const char* falha;
    };
    // A null digit means that no settings row is inserted. In the other two cases digit 8 meets a
    // check that gives 7, and 999999999 has nine digits where eight are allowed. The last field is
    // the part of the message expected.
    const Caso casos[] = {
        {nullptr, 0, "Configuração da cobrança não foi efetuada"},
        {"8", 70, "O dígito da conta 12345 informado (8) não confere com o do Itaú (7)."},
        {"7", 999999999, "Nosso Número 999999999 excede os 8 dígitos"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.falha);
        exec("DELETE FROM CBR_CONFIG");
        exec("DELETE FROM CRECEBER"); // the slip numbers start again at the settings' number
        if (caso.contaDigito)
            exec(
                "INSERT INTO CBR_CONFIG (ID_EMPRESA, DIRENVIA, DIRRECEBE, CNAB, TIPOCOBRANCA, CODBANCO, "
                "AGENCIA, AGENCIAD, CONTA, CONTADIG, CODCEDENTE, CARTEIRA, ESPECIEDOC, NUMERO_BOLETO) VALUES "
                "(1, :R, :R, 'CNAB 400', 'cobItau', 341, 57, '', '12345', :D, '', '109', 'DM', :N)",
                {{":R", pastaPrograma()}, {":D", caso.contaDigito}, {":N", caso.numeroBoleto}});
        exec("UPDATE NFE_MASTER SET SITUACAO = '3' WHERE SITUACAO = '1'"); // only this case's NF-e is open
        const int codigo = novaNota();
        exec("UPDATE NFE_MASTER SET SUBTOTAL = 100, TOTAL = 100, ID_CLIENTE = 9, NOME = 'MARIA DA SILVA', "
             "INDPAG = 1 WHERE CODIGO = :C",
             {{":C", codigo}});
        TfrmConsNFe lista(*contexto);
        lista.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(lista.linhas().size(), 1);
        // Runs inside the F3 below, which returns when the screen closes. Messages are cleared
        // before F7 so that the text searched comes from the slip alone, and the queued yes lets
        // Escape through the question about leaving.
        passos.push_back([&](QDialog& d) {
            auto& tela = como<TfrmCadNFe>(d);
            tela.edtParcelas->setText(QStringLiteral("2"));
            mensagens.responderSim();
            tela.btnGerar->click();
            mensagens.limpar();
            QTest::keyClick(&tela, Qt::Key_F7);
            EXPECT_TRUE(mensagens.textos().join('|').contains(QString::fromUtf8(caso.falha)))
                << mensagens.textos().join('|').toStdString();
            mensagens.responderSim(); // leave
            QTest::keyClick(&tela, Qt::Key_Escape);
        });
        QTest::keyClick(lista.edtLoc, Qt::Key_F3);
        // An empty queue proves that the screen opened and the step ran; otherwise the
        // expectations inside the step would be skipped without a failure.
        ASSERT_TRUE(passos.empty()) << mensagens.textos().join('|').toStdString();
        int parcelas = 0;
        bool boleto = false;
        passos.push_back([&](QDialog& d) {
            auto& tela = como<TfrmCadNFe>(d);
            parcelas = tela.gridParcelas->rowCount();
            boleto = tela.btnBoleto->isEnabled();
            mensagens.responderSim();
            QTest::keyClick(&tela, Qt::Key_Escape);
        });
        mensagens.limpar();
        QTest::keyClick(lista.edtLoc, Qt::Key_F3);
        EXPECT_TRUE(passos.empty()) << mensagens.textos().join('|').toStdString();
        // If the screen did not open a second time, the step is still queued and refers to
        // variables of this pass, so it is removed before the next one.
        passos.clear();
        EXPECT_EQ(parcelas, 2);
        EXPECT_TRUE(boleto);
        EXPECT_EQ(escalar("SELECT SITUACAO FROM NFE_MASTER WHERE CODIGO = :C", {{":C", codigo}}).toString(),
                  "1");
    }
}

// The receivables list open in one tab while the NF-e list of another cancels an NF-e on credit: back on
// its tab, the list no longer shows the cancelled NF-e's titles.
TEST_F(NFeProgramaTelaTest, CancelamentoSaiDaListaDeReceberAbertaNoutraAba) {
    // The second answer replaces the default, which is a correction letter's, because the event
    // sent in this test is a cancellation.
    servicos("aut-100.xml", "eve-can-135.xml");
    const int codigo = transmitirVenda(2);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER WHERE FK_NFE = :C", {{":C", codigo}}).toInt(), 2)
        << mensagens.textos().join('|').toStdString();
    QWidget janela;
    janela.resize(1366, 768);
    auto* tdi = new TTDI(&janela);
    tdi->resize(janela.size());
    janela.show();
    // A form is described by its class and by a function that builds it under the parent given.
    // The class also identifies the open form, which is how `Pagina` finds its tab further down.
    tdi->MostrarFormulario({&TfrmConsReceber::staticMetaObject, [this](QWidget* p) -> QWidget* {
                                return new TfrmConsReceber(
                                    *contexto, contexto->servico<ortaga::financeiro::TitulosReceber>(), p);
                            }});
    auto* receber = tdi->findChild<TfrmConsReceber*>();
    ASSERT_TRUE(receber);
    EXPECT_EQ(receber->grade->rowCount(), 2);
    tdi->MostrarFormulario({&TfrmConsNFe::staticMetaObject,
                            [this](QWidget* p) -> QWidget* { return new TfrmConsNFe(*contexto, p); }});
    auto* notas = tdi->findChild<TfrmConsNFe*>();
    ASSERT_TRUE(notas);
    ASSERT_TRUE(notas->isVisible());
    // The receivables are now behind another tab, but the same object stays alive with the 2 rows
    // it has read; the cancellation happens while it is in this state.
    EXPECT_FALSE(receber->isVisible());
    notas->tabSituacao->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(notas->linhas().size(), 1);
    // The cancellation needs a supervisor and a justification, and both are answered here. The
    // text has 26 characters, enough to pass the check of its length.
    const auto anterior = modais->definir([](QDialog& d) {
        if (auto* s = qobject_cast<TFrmSupervisor*>(&d)) {
            s->autorizador = 1;
            return int(QDialog::Accepted);
        }
        if (auto* pergunta = qobject_cast<QInputDialog*>(&d)) {
            pergunta->setTextValue(QStringLiteral("CLIENTE DESISTIU DA COMPRA"));
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    mensagens.responderSim();
    QTest::keyClick(notas->edtLoc, Qt::Key_F4);
    modais->definir(anterior);
    ASSERT_TRUE(mensagens.mostrou(QStringLiteral("Cancelamento da NF-e realizado com sucesso!")))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER WHERE FK_NFE = :C", {{":C", codigo}}).toInt(), 0);

    QTabBar* abas = tdi->GetPageControl()->tabBar();
    const int aba = tdi->Pagina(TfrmConsReceber::staticMetaObject);
    ASSERT_GE(aba, 0);
    // A mouse click on the tab brings the form back by the same path as for a user. Nothing in the
    // test asks it to refresh, so the empty grid shows that it reads its data again when it is
    // shown.
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(aba).center());
    ASSERT_TRUE(receber->isVisible());
    EXPECT_EQ(receber->grade->rowCount(), 0);
}

} // namespace
