/*
 * Works the fiscal menu by keys and clicks and checks the messages, windows and files that follow.
 * An action inside a modal window is queued in `passos` before the key or click that opens it,
 * because that call returns only once the window closes. `janelas` holds the names of the windows
 * opened and `mensagens` the texts shown, so they are cleared where a new case must be judged
 * alone.
 */
#include "MenuFiscalTelaFixture.h"

#include "Cobranca.h"
#include "FechaVenda.h"
#include "ImportacaoVenda.h"
#include "PesquisaProdutos.h"
#include "ServicoNFCe.h"

namespace {

// Every refusal must be told to the user, and after the month cases the output folder must hold no
// text file.
TEST_F(MenuFiscalTelaTest, ChecksBeforeAnyFile) {
    abrir();
    EXPECT_FALSE(menu->Panel1->isEnabled());
    EXPECT_FALSE(menu->rdgEstoque->isEnabled());
    // Option 2 works by month, so the month field takes the place of the period.
    escolher(2);
    EXPECT_TRUE(menu->mseMesAno->isVisible());
    EXPECT_FALSE(menu->maskInicio->isVisible());
    EXPECT_EQ(menu->LblPeriodo->text(), QString::fromUtf8("Mês/Ano"));

    struct Caso {
        QString mes, documento, mensagem;
    };
    // Each case gets further than the one before: no month, month 13, a good month with a document
    // of 12 digits (a CPF has 11, a CNPJ 14), and then one of 11 digits that ends in the support
    // notice.
    for (const Caso& c :
         {Caso{QString(), QString(), QStringLiteral("Informe o mês e ano!")},
          Caso{QStringLiteral("13/2026"), QString(), QString::fromUtf8("Mês e ano inválidos!")},
          Caso{QStringLiteral("12/2026"), QStringLiteral("123456789012"),
               QString::fromUtf8("CPF ou CNPJ inválido!")},
          Caso{QStringLiteral("12/2026"), QStringLiteral("12345678900"),
               QString::fromUtf8("\r\nEntre em contato com o suporte técnico!")}}) {
        mensagens.limpar();
        menu->mseMesAno->setText(c.mes);
        menu->edtCPFCNPJ->setText(c.documento);
        tecla(*menu, Qt::Key_F2);
        ASSERT_EQ(mensagens.mostradas().size(), 1) << c.mensagem.toStdString();
        // Only the ending is compared, so a text in front of the expected one is accepted.
        EXPECT_TRUE(mensagens.textos().first().endsWith(c.mensagem))
            << mensagens.textos().first().toStdString();
        // Only the document of the wrong length is expected to be wiped from its field.
        if (c.documento.size() == 12) {
            EXPECT_TRUE(menu->edtCPFCNPJ->text().isEmpty()) << "the wrong number is emptied";
        }
    }
    EXPECT_FALSE(
        QDir(pastaPrograma() + QStringLiteral("/PAF-NFC-e")).entryList({QStringLiteral("*.txt")}).size());

    escolher(1);
    EXPECT_TRUE(menu->rdgEstoque->isEnabled());
    // Both dates lie ahead and are in order, so the final date being after today is what is left
    // to refuse.
    menu->maskInicio->setText(QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
    menu->maskFim->setText(QDate::currentDate().addDays(2).toString(QStringLiteral("dd/MM/yyyy")));
    mensagens.limpar();
    menu->btnExecutar->click();
    EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8("Data final não pode ser maior que a data atual!")));

    // This option answers with a notice alone, since the program has no control of DAV.
    escolher(5);
    mensagens.limpar();
    menu->btnExecutar->click();
    EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8(
        "Este PAF-NFC-e não executa funções de Controle dos DAV\r\nnão podendo ser utilizado por "
        "estabelecimento que necessite deste recurso")));
}

TEST_F(MenuFiscalTelaTest, RegisterFileWithAPartialStockChosenInThePickList) {
    abrir();
    escolher(1);
    menu->btnLimpar->click(); // the current month, its last day ahead of today
    menu->rbEstoqueParcial->setChecked(true);
    // Queued before F2: the pick list opens modally and tecla() does not return until it is
    // closed.
    passos.push_back([](QDialog& d) {
        auto& lista = como<TfrmEstoqueParcial>(d);
        for (const char* codigo : {"12", "40"}) {
            lista.edtCodigo->setText(QLatin1String(codigo));
            lista.btnAdicionar->click();
        }
        lista.btnSalvar->click();
    });
    tecla(*menu, Qt::Key_F2);
    EXPECT_EQ(janelas, QStringList({QStringLiteral("frmEstoqueParcial")}));
    // Stops the test here if there is not exactly one message, since first() below needs one.
    ASSERT_EQ(mensagens.mostradas().size(), 1) << mensagens.textos().join('|').toStdString();
    const QString texto = mensagens.textos().first();
    EXPECT_TRUE(texto.startsWith(QString::fromUtf8("Arquivo eletrônico gerado com sucesso!")))
        << texto.toStdString();
    const QString arquivo = menu->construtor().Arquivo();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("Gravado em: ") + arquivo));
    // The file name carries the whole month. Adding a month and taking a day off gives the last
    // day whatever the month's length: 01022026 and 28022026 for February 2026.
    const QDate inicio(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    EXPECT_EQ(QFileInfo(arquivo).fileName(),
              QStringLiteral("Arq_RegistrosPAF_%1_%2.txt")
                  .arg(inicio.toString(QStringLiteral("ddMMyyyy")),
                       inicio.addMonths(1).addDays(-1).toString(QStringLiteral("ddMMyyyy"))));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    // Each product's record begins a line with E2, so the line break is part of the search. Two
    // hits mean that product 15 was left out.
    EXPECT_EQ(conteudo.count("\r\nE2"), 2) << "products 12 and 40";
    EXPECT_TRUE(QFileInfo::exists(arquivo + QStringLiteral(".xml")));

    // Left without a product: no file made.
    QFile::remove(arquivo);
    mensagens.limpar();
    // An empty list must refuse to save and stay open, so the step has to leave it by reject().
    // The ASSERT inside the lambda ends only the lambda, not the test.
    passos.push_back([](QDialog& d) {
        auto& lista = como<TfrmEstoqueParcial>(d);
        lista.btnSalvar->click(); // refused: the list is empty
        ASSERT_TRUE(lista.isVisible());
        lista.reject();
    });
    menu->btnExecutar->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Informe um produto para o estoque parcial!")));
    // The first run's file was removed above, so finding it again would mean that this run wrote
    // it.
    EXPECT_FALSE(QFileInfo::exists(arquivo));
}

// F1 of the sale screen opens the same menu in Santa Catarina and does nothing elsewhere.
TEST_F(MenuFiscalTelaTest, F1OfTheSaleScreenOpensTheMenuInSantaCatarinaOnly) {
    // The sale screen gets an active seller and a cash desk row under this terminal's own name.
    exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (2, 'BALCÃO', 1, 'S')");
    exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, SERIE, NUMERACAO_INICIAL, PDV, EH_CAIXA) VALUES (:N, "
         "'10.0.0.9', '1', 100, 'S', 'S')",
         {{":N", dados->terminal()}});
    for (const char* uf : {"SC", "SP"}) {
        SCOPED_TRACE(uf);
        // The state is changed before the screen is built, and each pass builds a new screen, so
        // nothing carries over from the other state.
        exec("UPDATE EMPRESA SET UF = :U", {{":U", QString::fromLatin1(uf)}});
        janelas.clear();
        mensagens.limpar();
        const forms::ServicosPDV servicos{contexto->servico<pos::ServicoVenda>(),
                                          contexto->servico<pos_fiscal::ServicoNFCe>(),
                                          contexto->servico<catalogo::PesquisaProdutos>(),
                                          contexto->servico<os::ImportacaoVenda>(),
                                          contexto->servico<pos::FechaVenda>(),
                                          contexto->servico<financeiro::Cobranca>(),
                                          contexto->servico<financeiro::TitulosReceber>()};
        auto pdv = std::make_unique<TFrmPDV>(*contexto, servicos);
        pdv->show();
        QCoreApplication::processEvents();
        const bool sc = QByteArray(uf) == "SC";
        // A closing step is queued only where a window is expected. In SP nothing opens, and the
        // step would stay in the queue unused.
        if (sc)
            passos.push_back([](QDialog& d) { d.reject(); });
        tecla(*pdv, Qt::Key_F1);
        EXPECT_EQ(janelas, sc ? QStringList({QStringLiteral("frmMenuFiscal")}) : QStringList())
            << mensagens.textos().join('|').toStdString();
        // Holds for both states: elsewhere the key has to be silent, not answered with a notice.
        EXPECT_FALSE(mensagens.mostrou(QString::fromUtf8("Esta função não está disponível nesta versão.")));
    }
}

} // namespace
