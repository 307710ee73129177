// A regime-normal shop's back office from a first run, through the windows alone: the first run, the fiscal
// settings, a product with ST and IPI, a customer, an NF-e on two instalments authorised by a local
// authority, its correction letter, a second NF-e cancelled, the receivables settled, a purchase read from
// the supplier's signed NF-e, part of it returned with its NF-e authorised, the payables paid and the cash
// book.
#include "PrimeiroDia.h"

#include "ImportarNFePassos.h"
#include "LeXmlNE.h"
#include "NotaTeste.h"
#include "ReportPreview.h"
#include "ServicoNFe.h"
#include "ServicosPrograma.h"
#include "uBaixaReceber.h"
#include "uCadCompra.h"
#include "uCadPessoa.h"
#include "uCadProduto.h"
#include "uCaixa.h"
#include "uCompra.h"
#include "uConfInicial.h"
#include "uConfig.h"
#include "uConsNFe.h"
#include "uConsReceber.h"
#include "uDevolucaoCompra.h"
#include "uNFe.h"
#include "uPessoas.h"
#include "uPrincipal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace ortaga;
using ortaga::test::FormsTest;
using ortaga::test::PrimeiroDiaTeste;

namespace {

class RetaguardaTest : public PrimeiroDiaTeste {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        if (HasFatalFailure())
            return;
        instalarPastaPrograma();
        if (HasFatalFailure())
            return;
        // The local authority authorises every NF-e; its event answers register the letter, then the
        // cancellation.
        const QString ini =
            servicosLocais(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/../../../nfe_docs/tests/data/respostas"),
                           QStringLiteral("[NFe_SP_H]\nNfeAutorizacao_4.00=%1\nNfeRetAutorizacao_4.00=%1\n"
                                          "NfeConsultaProtocolo_4.00=%2\nRecepcaoEvento_4.00=%3\n"),
                           {QStringLiteral("aut-100.xml"), QStringLiteral("sit-aut.xml"),
                            QStringLiteral("eve-retaguarda.xml")});
        contexto->servico<nfe::ServicoNFe>().aoConfigurarModulo = autoridadeLocal(ini);
        contexto->definirServico(std::make_shared<ReinicioPrograma>(ReinicioPrograma{[] {}}));
        mensagens.confirmacaoPadrao = Mensagens::Resposta::Sim; // the owner says yes to each question
    }

    // The NF-e entry window opened by F2 of the NF-e list, driven by `naTela`.
    void novaNFe(TfrmPrincipal& w, std::function<void(TfrmCadNFe&)> naTela) {
        passos.push_back([naTela](QDialog& d) {
            auto& tela = como<TfrmCadNFe>(d);
            tela.exibirDanfe = [](fiscal::nfe::TOrtaNFe&, QWidget*) {};
            naTela(tela);
            tela.reject();
        });
        auto* lista = listaNFe(w);
        ASSERT_TRUE(lista);
        QTest::keyClick(lista->edtLoc, Qt::Key_F2);
    }
    // The tab that the main window's menu item `comando` opens (or brings to the front).
    template <class T> static T* aba(TfrmPrincipal& w, const char* comando) {
        w.acao(QLatin1String(comando))->trigger();
        return w.FTDI ? w.FTDI->findChild<T*>() : nullptr;
    }
    static TfrmConsNFe* listaNFe(TfrmPrincipal& w) { return aba<TfrmConsNFe>(w, "MnNFe"); }
    // The start of the recipient's name typed and Enter on the search list.
    void destinatario(TfrmCadNFe& tela, const QString& nome) {
        digitar(tela.edtNome, nome);
        ASSERT_TRUE(tela.lstPessoas->isVisible()) << nome.toStdString();
        tela.edtNome->setFocus();
        QTest::keyClick(tela.edtNome, Qt::Key_Return);
        ASSERT_GT(tela.nota().idCliente, 0)
            << nome.toStdString() << mensagens.textos().join('|').toStdString();
    }
    // Nature, recipient and items by barcode typed; F2 saves; with instalments, they are generated and
    // saved again; F4 sends without the preview.
    void preencherETransmitir(TfrmCadNFe& tela, const QString& barras, int parcelas) {
        tela.cbNatureza->setFocus();
        tela.cbNatureza->setCurrentIndex(tela.cbNatureza->findData(5102));
        emit tela.cbNatureza->activated(tela.cbNatureza->currentIndex());
        destinatario(tela, QStringLiteral("COMPRADOR"));
        if (HasFatalFailure())
            return;
        digitar(tela.edtCodigoBarras, barras);
        tela.edtCodigoBarras->setFocus();
        QTest::keyClick(tela.edtCodigoBarras, Qt::Key_Return);
        ASSERT_EQ(tela.gridItens->rowCount(), 1) << mensagens.textos().join('|').toStdString();
        if (parcelas > 0) {
            escolher(tela.cbIndPag, QStringLiteral("À PRAZO"));
            QTest::keyClick(&tela, Qt::Key_F2);
            digitar(tela.edtParcelas, QString::number(parcelas));
            QTest::mouseClick(tela.btnGerar, Qt::LeftButton);
        }
        QTest::keyClick(&tela, Qt::Key_F2);
        ASSERT_TRUE(tela.btnTransmitir->isEnabled()) << mensagens.textos().join('|').toStdString();
        mensagens.responderNao(); // no preview
        QTest::keyClick(&tela, Qt::Key_F4);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("NF-e transmitida com sucesso!")))
            << mensagens.textos().join('|').toStdString();
    }

    // Each open title of the list settled in turn by `tecla` (its settlement window: the plan, the discount
    // of `descontos` in the same order, and what is left), no receipt printed.
    void liquidar(TfrmConsTitulos& lista, const QString& plano, Qt::Key tecla,
                  std::initializer_list<const char*> descontos) {
        for (const char* desconto : descontos) {
            SCOPED_TRACE(desconto);
            lista.grade->setFocus();
            QTest::keyClick(lista.grade, Qt::Key_Home);
            for (int r = 1; r < lista.grade->rowCount() && lista.atual()->quitado(); ++r)
                QTest::keyClick(lista.grade, Qt::Key_Down);
            passos.push_back([plano, desconto](QDialog& d) {
                auto& b = como<TfrmBaixaTitulo>(d);
                escolher(b.cbPlano, plano);
                if (*desconto) {
                    digitar(b.edtDesconto, QString::fromLatin1(desconto));
                    QTest::keyClick(b.edtDesconto, Qt::Key_Tab);
                }
                digitar(b.edtValorRecebido, b.lblSaldo->text()); // what is left
                QTest::mouseClick(b.btnSalvar, Qt::LeftButton);
            });
            mensagens.responderNao(); // no receipt
            QTest::keyClick(&lista, tecla);
            ASSERT_TRUE(passos.empty());
            EXPECT_TRUE(mensagens.mostrou(
                QStringLiteral("Baixa de título efetuada com sucesso!\r\nDeseja Imprimir Comprovante?")))
                << mensagens.textos().join('|').toStdString();
        }
    }
};

TEST_F(RetaguardaTest, LojaDoRegimeNormalDaPrimeiraExecucaoAoLivroCaixa) {
    // ---- First run: a regime-normal shop of São Paulo, its first user and the login.
    passos.push_back([](QDialog& d) {
        auto& c = como<TFrmConfInicial>(d);
        QTest::mouseClick(c.btnAvancar, Qt::LeftButton);
        escolher(c.cbTipoAplicativo, QStringLiteral("NFC-e"));
        escolher(c.cbRegime, QStringLiteral("3 - Regime Normal"));
        QTest::mouseClick(c.btnConcluir, Qt::LeftButton);
    });
    passosEmpresaUsuarioELogin({QStringLiteral("99888777000100"), QStringLiteral("COMERCIAL NORMAL LTDA"),
                                QStringLiteral("COMERCIAL NORMAL"), QStringLiteral("110042490114"),
                                QStringLiteral("10"), QStringLiteral("loja@normal.com.br")});
    // The program's own services, the shared report printer among them, as the program starts them.
    forms::ServicosPrograma servicos(*contexto);
    TfrmPrincipal w(*contexto);
    w.carregarAoMostrar = false;
    w.CarregaSistema();
    ASSERT_EQ(dados->vUsuario, QStringLiteral("ADMIN")) << mensagens.textos().join('|').toStdString();
    w.show();
    ASSERT_EQ(texto("SELECT CRT || '/' || UF || '/' || ID_UF FROM EMPRESA"), "3/SP/35");

    // ---- Fiscal settings: the shop's A1 certificate and its password.
    passos.push_back([](QDialog& d) {
        auto& t = como<TfrmConfig>(d);
        digitarCertificado(t, QStringLiteral("outraempresa.pfx"));
        QTest::keyClick(&t, Qt::Key_F10);
    });
    w.acao("MnConfig")->trigger();
    ASSERT_TRUE(passos.empty());

    // ---- A product with ICMS ST (CST 10, MVA 40 %) and IPI by rate (CST 50, 10 %).
    passos.push_back([](QDialog& d) {
        auto& p = como<TFrmCadProduto>(d);
        digitarProduto(p, QStringLiteral("TINTA ACRILICA 18L"), QStringLiteral("10,00"), QStringLiteral("20"),
                       QStringLiteral("32091010"));
        digitar(p.edtCEST, QStringLiteral("2400100"));
        digitar(p.edtCST, QStringLiteral("010"));
        digitar(p.edtAliqIcms, QStringLiteral("18,00"));
        digitar(p.edtMVANormal, QStringLiteral("40,00"));
        digitar(p.edtMVA, QStringLiteral("40,00"));
        p.cbCSTIPI->setFocus();
        p.cbCSTIPI->setCurrentIndex(p.cbCSTIPI->findData(QStringLiteral("50")));
        emit p.cbCSTIPI->activated(p.cbCSTIPI->currentIndex());
        digitar(p.edtAliqIPI, QStringLiteral("10,00"));
        QTest::keyClick(&p, Qt::Key_F5);
    });
    produtoPelaLista(w);
    ASSERT_EQ(texto("SELECT CSTICMS || ' ' || MVA || ' ' || CSTIPI || ' ' || ALIQ_IPI FROM PRODUTO"),
              "010 40.00 50 10.00")
        << mensagens.textos().join('|').toStdString();
    w.MnFecharJanelasClick();

    // ---- A reseller of the state, a contributor of the normal regime.
    passos.push_back([](QDialog& d) {
        auto& f = como<TfrmCadPessoa>(d);
        escolher(f.cbTipo, QStringLiteral("JURÍDICA"));
        digitarNaMascara(f.edtCNPJ, QStringLiteral("11444777000161"));
        digitar(f.edtIE, QStringLiteral("110042490114"));
        digitar(f.edtRazao, QStringLiteral("COMPRADOR REVENDA LTDA"));
        digitar(f.edtFantasia, QStringLiteral("COMPRADOR"));
        digitarNaMascara(f.edtCEP, QStringLiteral("01001000"));
        digitar(f.edtEndereco, QStringLiteral("RUA DO COMERCIO"));
        digitar(f.edtNumero, QStringLiteral("200"));
        digitar(f.edtBairro, QStringLiteral("CENTRO"));
        escolher(f.cbRegime, QStringLiteral("NORMAL"));
        escolher(f.cbContribuinte, QStringLiteral("CONTRIBUINTE"));
        if (!f.ckClientes->isChecked())
            QTest::mouseClick(f.ckClientes, Qt::LeftButton);
        QTest::keyClick(&f, Qt::Key_F5);
    });
    auto* pessoas = aba<TfrmPessoas>(w, "MnPessoas");
    ASSERT_TRUE(pessoas);
    QTest::keyClick(pessoas, Qt::Key_F2);
    ASSERT_EQ(texto("SELECT ISENTO || ' ' || REGIME_TRIBUTARIO || ' ' || CLI FROM PESSOA WHERE RAZAO = "
                    "'COMPRADOR REVENDA LTDA'"),
              "0 NORMAL S")
        << mensagens.textos().join('|').toStdString();
    w.MnFecharJanelasClick();

    // ---- The NF-e on two instalments, authorised.
    novaNFe(w, [this](TfrmCadNFe& tela) { preencherETransmitir(tela, Barras, 2); });
    ASSERT_EQ(texto("SELECT SITUACAO || '|' || CSTAT || '|' || TOTAL FROM NFE_MASTER"), "2|100|11.97")
        << mensagens.textos().join('|').toStdString();
    const QString xml = texto("SELECT XML FROM NFE_MASTER");
    EXPECT_TRUE(xml.contains(QStringLiteral("<CRT>3</CRT>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<vBCST>15.40</vBCST>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<pIPI>10.0000</pIPI><vIPI>1.00</vIPI>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<nDup>002</nDup>")));
    EXPECT_EQ(texto("SELECT COUNT(*) || ' ' || SUM(VALOR) FROM CRECEBER"), "2 11.97");
    const QString primeira = texto("SELECT CODIGO FROM NFE_MASTER");

    // ---- Its correction letter from the NF-e list, registered by the authority.
    TfrmConsNFe* notas = listaNFe(w);
    ASSERT_TRUE(notas);
    notas->tabSituacao->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(notas->linhas().size(), 1);
    QTest::mouseClick(notas->btnCarta, Qt::LeftButton);
    ASSERT_TRUE(notas->pagCarta->isVisible());
    notas->memCorrecao->setFocus();
    QTest::keyClicks(notas->memCorrecao, QStringLiteral("ONDE SE LE RUA DO COMERCIO LEIA-SE AVENIDA"));
    QString carta;
    passos.push_back([&carta](QDialog& d) {
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("carta.pdf"));
        como<report::ReportPreviewDialog>(d).report().writePdf(pdf);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(20000);
        carta = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        d.reject();
    });
    mensagens.limpar();
    QTest::mouseClick(notas->btnEnviarCarta, Qt::LeftButton);
    EXPECT_TRUE(carta.contains(QStringLiteral("CONDIÇÕES DE USO")) &&
                carta.contains(QStringLiteral("A Carta de Correcao e disciplinada")) &&
                carta.contains(QStringLiteral("LEIA-SE AVENIDA")))
        << carta.toStdString();
    EXPECT_EQ(texto("SELECT SEQUENCIA FROM NFE_CARTA WHERE FK_NFE = " + primeira), "1")
        << mensagens.textos().join('|').toStdString();

    // ---- A second NF-e, in cash, authorised and then cancelled from the list; the receivables list open
    // in its tab all along.
    auto* receber = aba<TfrmConsReceber>(w, "MnCR");
    ASSERT_TRUE(receber);
    ASSERT_EQ(receber->grade->rowCount(), 2);
    novaNFe(w, [this](TfrmCadNFe& tela) { preencherETransmitir(tela, Barras, 0); });
    const QString segunda = texto("SELECT MAX(CODIGO) FROM NFE_MASTER");
    ASSERT_EQ(texto("SELECT SITUACAO FROM NFE_MASTER WHERE CODIGO = " + segunda), "2");
    notas->tabSituacao->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(notas->linhas().size(), 2);
    const auto atual = [notas] {
        const int r = notas->gridNFe->currentRow();
        return r < 0 ? QString() : QString::number(notas->linhas().at(r).codigo);
    };
    notas->gridNFe->setFocus();
    for (int r = 0; r < notas->gridNFe->rowCount() && atual() != segunda; ++r)
        QTest::keyClick(notas->gridNFe, r == 0 ? Qt::Key_Home : Qt::Key_Down);
    ASSERT_EQ(atual(), segunda);
    passos.push_back([](QDialog& d) {
        auto& pergunta = como<QInputDialog>(d);
        pergunta.setTextValue(QStringLiteral("CLIENTE DESISTIU DA COMPRA"));
        pergunta.accept();
    });
    mensagens.limpar();
    QTest::keyClick(notas->edtLoc, Qt::Key_F4);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Cancelamento da NF-e realizado com sucesso!")))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(texto("SELECT SITUACAO || '|' || CSTAT FROM NFE_MASTER WHERE CODIGO = " + segunda), "3|101");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CAIXA WHERE FK_NFE = " + segunda), "0");

    // ---- The receivables list, back in front, shows the first NF-e's two titles; the first is received
    // with a discount, the second in full.
    QTabBar* abas = w.FTDI->GetPageControl()->tabBar();
    QTest::mouseClick(abas, Qt::LeftButton, {},
                      abas->tabRect(w.FTDI->Pagina(TfrmConsReceber::staticMetaObject)).center());
    ASSERT_TRUE(receber->isVisible());
    ASSERT_EQ(receber->grade->rowCount(), 2);
    liquidar(*receber, QStringLiteral("RECEBIMENTO DE CONTAS"), Qt::Key_F8, {"0,50", ""});
    if (HasFatalFailure())
        return;
    EXPECT_EQ(texto("SELECT LIST(SITUACAO || ' ' || VRECEBIDO || ' ' || DESCONTO, '|') FROM (SELECT * FROM "
                    "CRECEBER ORDER BY CODIGO)"),
              "T 5.48 0.50|T 5.99 0.00");

    // ---- The cash book shows both receipts.
    auto* caixa = aba<TfrmCaixa>(w, "MnCaixa");
    ASSERT_TRUE(caixa);
    EXPECT_EQ(caixa->lblEntrada->text(), "11,47") << mensagens.textos().join('|').toStdString();
    w.MnFecharJanelasClick();

    // ---- A purchase from the supplier's signed production NF-e (its item is the shop's product), read by
    // F6 of the purchase list, linked, and finished with its two instalments.
    test::instalarAutoridadeTeste(pastaPrograma());
    test::NotaAmostra fornecedor;
    fornecedor.dest = QStringLiteral("99888777000100");
    fornecedor.itens.first().cEAN = Barras;
    const QString arquivo = QDir(pastaPrograma()).filePath(QStringLiteral("fornecedor.xml"));
    {
        QFile x(arquivo);
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
        x.write(fornecedor.xml());
    }
    escolherArquivo = [arquivo](QFileDialog&) { return arquivo; };
    passos.push_back([this](QDialog& d) {
        auto& leitura = como<TFrmXml>(d);
        QTest::keyClick(&leitura, Qt::Key_F2);
        ASSERT_EQ(leitura.grid->rowCount(), 1) << mensagens.textos().join('|').toStdString();
        leitura.grid->selectRow(0);
        QTest::mouseClick(leitura.btnCadastrar, Qt::LeftButton);
        passos.push_front([this](QDialog& c) {
            auto& compra = como<TfrmCadCompra>(c);
            ASSERT_EQ(compra.gridItens->rowCount(), 1);
            QTest::keyClick(&compra, Qt::Key_F3); // finish, with the document's instalments
        });
        QTest::keyClick(&leitura, Qt::Key_F5);
    });
    auto* compras = aba<TfrmCompra>(w, "MnCompra");
    ASSERT_TRUE(compras);
    QTest::keyClick(compras, Qt::Key_F6);
    EXPECT_EQ(texto("SELECT STATUS || ' ' || NR_NOTA FROM COMPRA"), "F 1234")
        << mensagens.textos().join('|').toStdString();
    // 20 typed, 2 bought (the shop's NF-e move no real stock: the company's setting is off on a first run).
    EXPECT_EQ(texto("SELECT CAST(QTD_ATUAL AS INTEGER) FROM PRODUTO"), "22");
    EXPECT_EQ(texto("SELECT COUNT(*) || ' ' || SUM(VALOR) FROM CPAGAR"), "2 126.00");
    EXPECT_EQ(texto("SELECT ISENTO || ' ' || REGIME_TRIBUTARIO || ' ' || FORN FROM PESSOA WHERE CNPJ LIKE "
                    "'%11222333000181%' OR CNPJ LIKE '%11.222.333/0001-81%'"),
              "0 NORMAL S");
    w.MnFecharJanelasClick();

    // ---- One of the two bought returned (Devolução de Compra, F2), then its NF-e: the supplier as the
    // recipient, the return brought in by F6, the purchase's key referenced, authorised.
    const QString compra = texto("SELECT ID FROM COMPRA");
    passos.push_back([&](QDialog& d) {
        auto& dev = como<TfrmCadDevolucaoCompra>(d);
        digitar(dev.edtCompra, compra);
        QTest::mouseClick(dev.btnImporta, Qt::LeftButton);
        ASSERT_EQ(dev.grid->rowCount(), 1) << mensagens.textos().join('|').toStdString();
        dev.grid->item(0, 3)->setText(QStringLiteral("1"));
        QTest::keyClick(&dev, Qt::Key_F3); // finish
    });
    auto* devolucoes = aba<TfrmDevolucaoCompra>(w, "DevoluodeCompra1");
    ASSERT_TRUE(devolucoes);
    QTest::keyClick(devolucoes, Qt::Key_F2);
    ASSERT_EQ(texto("SELECT SITUACAO || ' ' || TOTAL FROM DEVOLUCA_COMPRA_M"), "F 60.00")
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(texto("SELECT CAST(QTD_ATUAL AS INTEGER) FROM PRODUTO"), "21");
    w.MnFecharJanelasClick();

    const QString chaveCompra = fornecedor.chave();
    novaNFe(w, [&](TfrmCadNFe& tela) {
        tela.cbNatureza->setFocus();
        tela.cbNatureza->setCurrentIndex(tela.cbNatureza->findData(5202));
        emit tela.cbNatureza->activated(tela.cbNatureza->currentIndex());
        // Registered by the import with its name as the XML writes it: found by its CNPJ.
        destinatario(tela, QStringLiteral("11.222.333/0001"));
        if (HasFatalFailure())
            return;
        passos.push_front([](QDialog& d) { test::importarDevolucaoDeCompra(como<TfrmImportarNFe>(d)); });
        QTest::keyClick(&tela, Qt::Key_F6);
        ASSERT_EQ(tela.gridItens->rowCount(), 1) << mensagens.textos().join('|').toStdString();
        tela.pgDados->setCurrentWidget(tela.gridReferencias);
        tela.gridReferencias->setFocus();
        QTest::keyClick(tela.gridReferencias, Qt::Key_Insert);
        ASSERT_EQ(tela.gridReferencias->rowCount(), 1);
        tela.gridReferencias->setCurrentCell(0, 0);
        tela.gridReferencias->editItem(tela.gridReferencias->item(0, 0));
        auto* editor = tela.gridReferencias->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, chaveCompra);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClick(&tela, Qt::Key_F2);
        ASSERT_TRUE(tela.btnTransmitir->isEnabled()) << mensagens.textos().join('|').toStdString();
        mensagens.responderNao(); // no preview
        QTest::keyClick(&tela, Qt::Key_F4);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("NF-e transmitida com sucesso!")))
            << mensagens.textos().join('|').toStdString();
    });
    const QString retorno = texto("SELECT MAX(CODIGO) FROM NFE_MASTER");
    ASSERT_EQ(texto("SELECT SITUACAO || '|' || CSTAT FROM NFE_MASTER WHERE CODIGO = " + retorno), "2|100");
    const QString xmlRetorno = texto("SELECT XML FROM NFE_MASTER WHERE CODIGO = " + retorno);
    EXPECT_TRUE(xmlRetorno.contains(QStringLiteral("<finNFe>4</finNFe>"))) << xmlRetorno.toStdString();
    EXPECT_TRUE(xmlRetorno.contains(QStringLiteral("<CRT>3</CRT>")));
    EXPECT_TRUE(xmlRetorno.contains(QStringLiteral("<refNFe>") + chaveCompra + QStringLiteral("</refNFe>")));
    EXPECT_FALSE(xmlRetorno.contains(QStringLiteral("CSOSN")));
    w.MnFecharJanelasClick();

    // ---- The supplier's two instalments paid from the payables list (F7), the first with a discount; the
    // cash book shows the receipts and the payments.
    auto* pagar = aba<TfrmConsPagar>(w, "MNCP");
    ASSERT_TRUE(pagar);
    ASSERT_EQ(pagar->grade->rowCount(), 2);
    liquidar(*pagar, QStringLiteral("PAGAMENTO DE CONTAS"), Qt::Key_F7, {"1,00", ""});
    if (HasFatalFailure())
        return;
    EXPECT_EQ(texto("SELECT LIST(SITUACAO || ' ' || VLPAGO || ' ' || DESCONTO, '|') FROM (SELECT * FROM "
                    "CPAGAR ORDER BY CODIGO)"),
              "T 59.00 1.00|T 66.00 0.00")
        << mensagens.textos().join('|').toStdString();
    auto* livro = aba<TfrmCaixa>(w, "MnCaixa");
    ASSERT_TRUE(livro);
    EXPECT_EQ(livro->lblEntrada->text(), "11,47");
    EXPECT_EQ(livro->lblSaida->text(), "125,00");
}

} // namespace
