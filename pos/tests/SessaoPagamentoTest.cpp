#include "SessaoPagamento.h"

#include "FormasFechamentoTeste.h"
#include "PosTesteComum.h"
#include "VendasTeste.h"

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

// Sale 40 of 48,00 open on a cashier, the company paying in cash by default, four methods offered at the
// point of sale in code order (cash, credit card, PIX, store credit) and one switched off: the payment
// window's cases without the window.
class SessaoPagamentoTest : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("UPDATE EMPRESA SET PAGAMENTO_DINHEIRO = 'S', LANCAR_CARTAO_CR = 'S', ID_CAIXA_GERAL = 1, "
             "ID_PLANO_VENDA = 2");
        exec("DELETE FROM FORMA_PAGAMENTO");
        for (const QString& sql : insercoesFormasDoFechamento())
            exec(sql);
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (1, 1, "
            "'F', '', '', 'CONSUMIDOR', '', 'R', '1', 'B', 1, 'M', 'SP', '1', 'S', 'N', 'N', 'N', 'N', 'N', "
            "'S', CURRENT_DATE)");
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (2, 'JOANA', 1, 'S')");
        venda(40);
        item(1, 40, 1, "1", "25");
        item(2, 40, 1, "1", "25");
        exec("UPDATE VENDAS_MASTER SET SUBTOTAL = 50, DESCONTO = 2, PERCENTUAL = 4, TOTAL = 48, ID_CLIENTE = "
             "1, "
             "FK_VENDEDOR = 2, NOME = 'CONSUMIDOR' WHERE CODIGO = 40");
        exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, EH_CAIXA, FLAG, IMPRIME) VALUES ('PDV1', '10.0.0.1', "
             "'S', 'F', 'N')");
        servico = std::make_unique<FechaVenda>(conexao(), sessao);
    }
    std::unique_ptr<SessaoPagamento> abrir() {
        auto s = std::make_unique<SessaoPagamento>(*servico, QStringLiteral("PDV1"));
        s->lerVenda(40);
        EXPECT_TRUE(s->abrirPagamento());
        s->pagamento().escolher(0);
        return s;
    }
    // The window's commands in a line of steps: a letter chooses its line, "#n" clicks row n, "v" and "^"
    // are the arrows, anything else is typed in the value field and left (Tab).
    static void passos(SessaoPagamento& s, const char* texto) {
        for (const QString& passo : QString::fromLatin1(texto).split(' ', Qt::SkipEmptyParts)) {
            PagamentoVenda& p = s.pagamento();
            if (passo == "v" || passo == "^")
                p.seta(passo == "v");
            else if (passo.startsWith('#'))
                p.escolher(passo.mid(1).toInt());
            else if (passo.size() == 1 && passo.at(0).isLetter())
                p.escolherPorTecla(passo.at(0));
            else if (const auto d = s.digitado(p.atual, passo))
                p.definirValor(p.atual, d->valor.valor);
        }
    }
    static QString linhas(const SessaoPagamento& s) {
        QStringList r;
        for (const LinhaPagamento& l : s.linhas().linhas)
            r << l.descricao + " " + l.valor.toBrazilian(2);
        return r.join(" / ");
    }
    std::unique_ptr<FechaVenda> servico;
};

TEST_F(SessaoPagamentoTest, OsCasosDoPagamentoSemAJanela) {
    struct Caso {
        const char* passos;
        const char* linhas;
        const char* restante;
        const char* troco;
        const char* recusa; // of Concluir, then of the lines on a register
    };
    const Caso casos[] = {
        // opening: one line per method offered, the whole bill in cash
        {"", "Dinheiro 48,00 / CARTAO CREDITO 0,00 / PIX 0,00 / A PRAZO 0,00", "0,00", "0,00", ""},
        // cash above the bill gives change
        {"50,00", "Dinheiro 50,00 / CARTAO CREDITO 0,00 / PIX 0,00 / A PRAZO 0,00", "0,00", "2,00", ""},
        // less cash than due, then a letter: that line takes what is missing
        {"20,00 c", "Dinheiro 20,00 / CARTAO CREDITO 0,00 / PIX 28,00 / A PRAZO 0,00", "0,00", "0,00", ""},
        {"20,00 b 30,00", "Dinheiro 20,00 / CARTAO CREDITO 30,00 / PIX 0,00 / A PRAZO 0,00", "0,00", "2,00",
         ""},
        // two kinds by their letters: only the cash gives change
        {"b 20,00 a 50,00", "Dinheiro 50,00 / CARTAO CREDITO 20,00 / PIX 0,00 / A PRAZO 0,00", "0,00",
         "22,00", ""},
        // a card above the bill is refused on a register
        {"b 60,00", "Dinheiro 0,00 / CARTAO CREDITO 60,00 / PIX 0,00 / A PRAZO 0,00", "0,00", "0,00",
         "Valor do pagamento está incorreto!"},
        // something still to pay stops Concluir
        {"10,00 v", "Dinheiro 10,00 / CARTAO CREDITO 0,00 / PIX 0,00 / A PRAZO 0,00", "38,00", "0,00",
         "Valor recebido é menor que o valor total da venda!"},
        // a text that is no amount, or a negative one, stands for what is still to pay
        {"0 abc", "Dinheiro 48,00 / CARTAO CREDITO 0,00 / PIX 0,00 / A PRAZO 0,00", "0,00", "0,00", ""},
        {"0 -1", "Dinheiro 48,00 / CARTAO CREDITO 0,00 / PIX 0,00 / A PRAZO 0,00", "0,00", "0,00", ""},
        // the arrows carry the whole bill
        {"v v", "Dinheiro 0,00 / CARTAO CREDITO 0,00 / PIX 48,00 / A PRAZO 0,00", "0,00", "0,00", ""},
        // a click on the store credit takes the whole bill from the cash
        {"#3", "Dinheiro 0,00 / CARTAO CREDITO 0,00 / PIX 0,00 / A PRAZO 48,00", "0,00", "0,00", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.passos);
        auto s = abrir();
        passos(*s, c.passos);
        EXPECT_EQ(linhas(*s).toStdString(), c.linhas);
        EXPECT_EQ(s->restante().toBrazilian(2).toStdString(), c.restante);
        EXPECT_EQ(s->troco().toBrazilian(2).toStdString(), c.troco);
        const QString recusa = s->recusaConclusao().isEmpty() ? s->recusaLinhas() : s->recusaConclusao();
        EXPECT_EQ(recusa.toStdString(), c.recusa);
    }
}

TEST_F(SessaoPagamentoTest, ValorDigitadoSoNumaLinhaEOErradoEODaRestante) {
    auto s = abrir();
    EXPECT_FALSE(s->digitado(-1, "10,00")) << "no current line";
    EXPECT_FALSE(s->digitado(4, "10,00")) << "beyond the lines";
    s->pagamento().definirValor(0, Currency::fromInt(8));
    for (const char* texto : {"x", "-0,01", "1,2,3", "99999999999999999999999999999,00"}) {
        const auto d = s->digitado(1, QString::fromLatin1(texto));
        ASSERT_TRUE(d) << texto;
        EXPECT_TRUE(d->recusado) << texto;
        EXPECT_EQ(d->valor.valor.toBrazilian(2).toStdString(), "40,00") << texto;
        EXPECT_EQ(d->valor.linha, s->linhas().linhas[1].codigo) << texto;
    }
    const auto d = s->digitado(1, "12,34");
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->recusado);
    EXPECT_EQ(d->valor.valor.toBrazilian(2).toStdString(), "12,34");
    const auto vazio = s->digitado(1, "");
    ASSERT_TRUE(vazio);
    EXPECT_FALSE(vazio->recusado) << "an empty field is 0";
    EXPECT_EQ(vazio->valor.valor, Currency());
}

TEST_F(SessaoPagamentoTest, ConcluirPedeClienteEVendedorELimitesDaEmpresa) {
    {
        auto s = abrir();
        s->venda()->nomeCliente.clear();
        EXPECT_EQ(s->recusaConclusao().toStdString(), "Selecione um cliente!");
        s->venda()->nomeCliente = "CONSUMIDOR";
        s->venda()->nomeVendedor.clear();
        EXPECT_EQ(s->recusaConclusao().toStdString(), "Selecione um vendedor!");
    }
    struct Caso {
        const char* maximo;
        bool acima;
    };
    // the sale's 4 % discount against the company's limit; 0 is no limit
    for (const Caso c : {Caso{"0", false}, Caso{"3.99", true}, Caso{"4", false}, Caso{"10", false}}) {
        exec("UPDATE EMPRESA SET DESCONTO_MAXIMO = :M, ACRESCIMO_MAXIMO = :M2",
             {{":M", QString::fromLatin1(c.maximo)}, {":M2", QString::fromLatin1(c.maximo)}});
        auto s = abrir();
        EXPECT_EQ(s->descontoAcimaDoLimite(), c.acima) << c.maximo;
        EXPECT_FALSE(s->acrescimoAcimaDoLimite()) << c.maximo;
    }
}

// How the closing ends on the terminal: finished at once, the finishing page's own step, and its keys.
TEST_F(SessaoPagamentoTest, OTerminalDecideComoOFechamentoTermina) {
    struct Caso {
        const char* colunas; // VENDAS_TERMINAIS
        bool finalizaJa;
        Impressao impressao;
        const char* teclas; // F3 F4 F5 F6 with both fiscal commands / with none
    };
    const Caso casos[] = {
        {"FLAG = 'F'", true, Impressao::Finalizar, "0011/0011"},
        {"FLAG = 'P'", false, Impressao::Pedido, "0011/0011"},
        {"FLAG = 'O', EXIBE_F3 = 'S', EXIBE_F4 = 'S'", false, Impressao::Contingencia, "1100/0011"},
        {"FLAG = 'N', EXIBE_F4 = 'S'", false, Impressao::Transmitir, "0100/0011"},
        {"FLAG = NULL", false, Impressao::Nenhuma, "0011/0011"},
        {"FLAG = 'F', USA_TEF = 'S'", false, Impressao::Nenhuma, "0011/0011"},
    };
    const auto teclas = [](const TeclasFinaliza& t) {
        return QString::number(t.contingencia) + QString::number(t.transmitir) + QString::number(t.pedido) +
               QString::number(t.finalizar);
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.colunas);
        exec(QStringLiteral("UPDATE VENDAS_TERMINAIS SET FLAG = NULL, USA_TEF = 'N', EXIBE_F3 = 'N', "
                            "EXIBE_F4 = 'N'"));
        exec(QStringLiteral("UPDATE VENDAS_TERMINAIS SET ") + QLatin1String(c.colunas));
        auto s = abrir();
        s->lerTerminalUmaVez();
        EXPECT_EQ(s->finalizaJa(), c.finalizaJa);
        EXPECT_EQ(s->impressao(), c.impressao);
        EXPECT_EQ((teclas(s->teclas(true, true)) + "/" + teclas(s->teclas(false, false))).toStdString(),
                  c.teclas);
    }
    // Transmitted once: the "N" terminal does not transmit again by itself.
    exec("UPDATE VENDAS_TERMINAIS SET FLAG = 'N'");
    auto s = abrir();
    s->lerTerminalUmaVez();
    s->definirTransmitiu(true);
    EXPECT_EQ(s->impressao(), Impressao::Nenhuma);
    // A SAT company has no contingency key.
    exec("UPDATE VENDAS_PARAMETROS SET TIPO_APLICATIVO = 'S'");
    exec("UPDATE VENDAS_TERMINAIS SET EXIBE_F3 = 'S', EXIBE_F4 = 'S'");
    auto sat = abrir();
    sat->lerTerminalUmaVez();
    EXPECT_EQ(teclas(sat->teclas(true, true)).toStdString(), "0100");
}

// The terminal row is read once for the closing: a change meanwhile counts at the next closing, or when
// read again on purpose.
TEST_F(SessaoPagamentoTest, OTerminalELidoUmaVezPorFechamento) {
    auto s = abrir();
    s->lerTerminalUmaVez();
    exec("UPDATE VENDAS_TERMINAIS SET FLAG = 'P'");
    s->lerTerminalUmaVez();
    EXPECT_EQ(s->terminal().flag.toStdString(), "F");
    EXPECT_EQ(abrir()->impressao(), Impressao::Nenhuma) << "nothing read before it is asked for";
    s->lerTerminal();
    EXPECT_EQ(s->terminal().flag.toStdString(), "P");
}

} // namespace
} // namespace ortaga::test
