// A new shop's first day, on a database the first run alone filled: open the register, sell two products,
// finish in cash, print the receipt to a file port, find the sale in the sales list, cancel it and close the
// register. Stock and cash are checked at every step.
#include "BancoTeste.h"
#include "Caixas.h"
#include "DMImpressao.h"
#include "DadosIniciais.h"
#include "Empresas.h"
#include "FechaVenda.h"
#include "Grupos.h"
#include "ItensVenda.h"
#include "PosTesteComum.h"
#include "Produtos.h"
#include "Recibos.h"
#include "ResumoCaixa.h"
#include "TestSupport.h"
#include "Vendas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

class LojaNovaTest : public BancoDadosTest {
protected:
    void SetUp() override {
        ensureApplication();
        BancoDadosTest::SetUp();
        if (HasFatalFailure())
            return;
        // What the first-run windows save (the company with the tax regime and the kind of fiscal receipt
        // asked there) and this computer's terminal row as the login makes it.
        Empresas(conexao()).criar(1,
                                  {{"TIPO", QString::fromUtf8("JURÍDICA")},
                                   {"RAZAO", "LOJA NOVA LTDA"},
                                   {"FANTASIA", "LOJA NOVA"},
                                   {"CNPJ", "11222333000181"},
                                   {"IE", "ISENTO"},
                                   {"ENDERECO", "RUA DAS FLORES"},
                                   {"NUMERO", "10"},
                                   {"BAIRRO", "CENTRO"},
                                   {"CIDADE", "CURITIBA"},
                                   {"UF", "PR"},
                                   {"CEP", "80000000"},
                                   {"FONE", "4133334444"},
                                   {"CRT", 1}},
                                  pastaPrograma(), {{"TIPO_APLICATIVO", "N"}},
                                  [&] { criarDadosIniciais(conexao(), 1); });
        dados->idEmpresa = 1;
        dados->CriaTerminal(1); // as the login does
        dados->AtualizaTerminal();
        sessao.usuario = 1;
        sessao.login = "DONO";
        sessao.supervisor = true;
        sessao.empresa = 1;
    }
    // The first products, as the product form saves them (a group made there too).
    int produto(const char* descricao, const char* barras, const char* preco) {
        Grupos grupos(conexao(), sessao);
        if (escalar("SELECT COUNT(*) FROM GRUPO").toInt() == 0) {
            Registro g = grupos.novo();
            g.definir("DESCRICAO", "GERAL");
            grupos.gravar(g, {});
        }
        catalogo::Produtos produtos(conexao());
        catalogo::Produto p = produtos.novo(1, QDate::currentDate());
        p.definir("DESCRICAO", QString::fromLatin1(descricao));
        p.definir("CODBARRA", QString::fromLatin1(barras));
        p.definir("PR_VENDA", m(preco));
        p.definir("UNIDADE", "UN");
        p.definir("GRUPO", escalar("SELECT MIN(CODIGO) FROM GRUPO").toInt());
        p.definir("CFOP", "5102");
        p.definir("NCM", "21011110");
        p.definir("QTD_ATUAL", "10");
        produtos.gravar(p, true, QDate::currentDate());
        return p.codigo();
    }
    QString estoque(int produto) {
        return escalar("SELECT QTD_ATUAL || '' FROM PRODUTO WHERE CODIGO = :P", {{":P", produto}}).toString();
    }
    // Balance of the general cash account in the cash book.
    QString livroCaixa() {
        return escalar("SELECT COALESCE(SUM(ENTRADA - SAIDA), 0) || '' FROM CAIXA WHERE FKCONTA = (SELECT "
                       "ID_CAIXA_GERAL FROM EMPRESA WHERE CODIGO = 1)")
            .toString();
    }
    void vender(ItensVenda& itens, int venda, const QString& entrada) {
        const EntradaProduto e = analisarEntrada(entrada);
        const QList<ProdutoVenda> achados = itens.PesquisaCodBarra(e.vPesquisa, entrada, e.quantidade());
        ASSERT_EQ(achados.size(), 1) << entrada.toStdString();
        const Preenchimento p = BuscaPreco(achados.first(), entrada, e.quantidade(), {});
        NovoItem item;
        item.venda = venda;
        item.entrada = entrada;
        item.preco = p.preco;
        item.quantidade = p.quantidade;
        item.etapa = pos::EtapaVenda::Itens;
        ASSERT_GT(itens.InsereItem(achados.first(), item), 0) << entrada.toStdString();
    }
    // The day's log of the program folder (what a failed print wrote there).
    QString registroDoDia() {
        QString r;
        for (const QFileInfo& f : QDir(QDir(pastaPrograma()).filePath("log")).entryInfoList(QDir::Files)) {
            QFile arquivo(f.filePath());
            if (arquivo.open(QIODevice::ReadOnly))
                r += QString::fromUtf8(arquivo.readAll());
        }
        return r;
    }
    Sessao sessao;
};

TEST_F(LojaNovaTest, AbrirVenderImprimirCancelarEFecharOCaixa) {
    const int cafe = produto("CAFE 500G", "7891234567895", "5");
    const int acucar = produto("ACUCAR 1KG", "7896543210982", "7.50");
    ASSERT_GT(cafe, 0);
    ASSERT_GT(acucar, 0);

    // The register the first run made, opened with 100,00.
    Caixas caixas(conexao());
    const QList<ContaCaixa> livres = caixas.caixasLivres();
    ASSERT_EQ(livres.size(), 1) << caixas.motivoSemCaixaLivre().toStdString();
    const ResultadoAbertura aberto = caixas.abrirCaixa(livres[0].codigo, 1, 1, m("100"));
    ASSERT_EQ(aberto.situacao, ResultadoAbertura::Situacao::Aberto);
    const CaixaAberto caixa = aberto.caixa;
    EXPECT_EQ(livroCaixa(), "100.00");

    // Two products: 2 coffees and 1 sugar.
    ContextoVenda contextoVenda;
    contextoVenda.usuario = 1;
    contextoVenda.empresa = 1;
    contextoVenda.caixa = caixa.codigo;
    contextoVenda.lote = caixa.lote;
    Vendas vendas(conexao());
    const int venda = vendas.VendaExiste(contextoVenda);
    ItensVenda itens(conexao(), sessao, {});
    vender(itens, venda, "2*7891234567895");
    vender(itens, venda, "7896543210982");
    EXPECT_EQ(estoque(cafe) + " " + estoque(acucar), "8.000000 9.000000");

    // Paid with 20,00 in cash: 2,50 change.
    vendas.prepararFechamento(venda, TelaPDV, "0");
    vendas.limparPagamentos(venda, true);
    FechaVenda fecha(conexao(), sessao);
    fecha.CadastraFPG(venda);
    const QList<LinhaPagamento> linhas = fecha.linhas(venda);
    const auto dinheiro = std::find_if(linhas.begin(), linhas.end(),
                                       [](const LinhaPagamento& l) { return l.tipo == QLatin1String("D"); });
    ASSERT_NE(dinheiro, linhas.end()) << "a primeira execução grava a forma dinheiro";
    EXPECT_EQ(dinheiro->valor, m("17.50")) << "o dinheiro começa com o total";
    fecha.gravarValor(dinheiro->codigo, m("20"));
    EXPECT_EQ(CalculaTroco(fecha.somas(venda), m("17.50")), m("2.50"));
    fecha.lancarFechamento(venda, {}, false);
    fecha.finalizar(venda, "N", {caixa.codigo, caixa.lote, 1});
    const int proxima = vendas.FinalizaVenda(venda, contextoVenda);
    EXPECT_NE(proxima, venda);
    EXPECT_EQ(escalar("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = :V", {{":V", venda}}).toString(),
              "F");
    EXPECT_EQ(livroCaixa(), "117.50");
    EXPECT_EQ(caixas.saldoDinheiro(caixa, 1), m("117.50"));

    // The receipt on a file port, as the terminal settings store it.
    const QString porta = QDir(pastaPrograma()).filePath("recibo.prn");
    exec("UPDATE VENDAS_TERMINAIS SET PORTA = :P", {{":P", QStringLiteral("file:") + porta}});
    {
        TDMImpressao impressao(conexao(), sessao, dados->terminal());
        ImprimePedido(impressao, conexao(), 1, venda, {});
        impressao.OrtaPosPrinter1.Desativar();
    }
    QFile recibo(porta);
    ASSERT_TRUE(recibo.open(QIODevice::ReadOnly)) << mensagens.textos().join('\n').toStdString() << "\n"
                                                  << registroDoDia().toStdString();
    const QByteArray bytes = recibo.readAll();
    for (const char* esperado : {"LOJA NOVA", "CAFE 500G", "ACUCAR 1KG", "17,50", "20,00", "2,50"})
        EXPECT_TRUE(bytes.contains(esperado)) << esperado;

    // In the sales list of the day.
    ResumosCaixa resumos(conexao());
    const auto achou = [&](const char* situacao) {
        for (const VendaConsulta& v : resumos.vendas(QDate::currentDate(), QDate::currentDate()))
            if (v.codigo == venda)
                return v.situacao.trimmed() == QLatin1String(situacao) && v.total == m("17.50");
        return false;
    };
    EXPECT_TRUE(achou("F"));

    // Cancelled: stock and cash come back.
    vendas.CancelaVenda(venda, sessao);
    EXPECT_TRUE(achou("C"));
    EXPECT_EQ(estoque(cafe) + " " + estoque(acucar), "10.000000 10.000000");
    EXPECT_EQ(livroCaixa(), "100.00");
    EXPECT_EQ(caixas.saldoDinheiro(caixa, 1), m("100"));

    // Closing with the 100,00 counted: summary and cash book agree, the register is free again.
    resumos.ExecutaSql(1, caixa.lote, caixa.codigo, 1);
    EXPECT_EQ(resumos.Dinheiro(1, caixa.lote), m("100"));
    EXPECT_TRUE(resumos.Finaliza({caixa.lote, 1, caixa.codigo, 1, m("100")}));
    EXPECT_EQ(caixas.fecharCaixa(caixa, 1, proxima).situacao, ResultadoFechamento::Situacao::Fechado);
    EXPECT_EQ(livroCaixa(), "0.00");
    EXPECT_EQ(caixas.caixasLivres().size(), 1);
    EXPECT_FALSE(caixas.SituacaoCaixa(1).has_value());
}

} // namespace
} // namespace ortaga::test
