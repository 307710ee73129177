#include "FechaVenda.h"
#include "Caixas.h"
#include "DadosVendas.h"
#include "FechamentoInterrompido.h"
#include "Financeiro.h"
#include "PosTesteComum.h"
#include "Rateio.h"
#include "ResumoCaixa.h"
#include "TefVenda.h"
#include "VendasTeste.h"

#include <QDate>
#include <QSqlRecord>

#include <map>

#include <thread>

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

QList<ItemRateio> itensDe(std::initializer_list<const char*> valores) {
    QList<ItemRateio> r;
    int codigo = 0;
    for (const char* v : valores)
        r.append({++codigo, m(v), {}, {}, {}, m(v)});
    return r;
}

QString serie(const QList<ItemRateio>& itens, Currency ItemRateio::*campo) {
    QStringList r;
    for (const ItemRateio& i : itens)
        r << (i.*campo).toString();
    return r.join(QLatin1Char('/'));
}

TEST(RateioTest, DescontoEAcrescimoPorItemSomamOTotalDaVenda) {
    struct Caso {
        const char* nome;
        std::initializer_list<const char*> itens;
        const char *subtotal, *desconto, *acrescimo;
        const char *descontos, *acrescimos, *totais;
    };
    const Caso casos[] = {
        {"sem resto",
         {"30", "30", "40"},
         "100",
         "10",
         "0",
         "3.00/3.00/4.00",
         "0.00/0.00/0.00",
         "27.00/27.00/36.00"},
        // the cent left over goes to one item, whose TOTAL follows it
        {"terços", {"10", "10", "10"}, "30", "10", "0", "3.33/3.33/3.34", "0.00/0.00/0.00", "6.67/6.67/6.66"},
        {"nada a ratear", {"12.50", "7.50"}, "20", "0", "0", "0.00/0.00", "0.00/0.00", "12.50/7.50"},
        {"acréscimo", {"10", "20"}, "30", "0", "1", "0.00/0.00", "0.33/0.67", "10.33/20.67"},
        // 0,025 each: NBR 5891 keeps the even cent (0,02), the remainder goes to the last of equal totals
        {"meio centavo", {"1", "1"}, "2", "0.05", "0", "0.02/0.03", "0.00/0.00", "0.98/0.97"},
        // a large sale: no share is taken from a rounded ratio
        {"grande",
         {"1000000", "2000000"},
         "3000000",
         "1000",
         "0",
         "333.33/666.67",
         "0.00/0.00",
         "999666.67/1999333.33"},
    };
    for (const Caso& c : casos) {
        QList<ItemRateio> itens = itensDe(c.itens);
        ratearDesconto(itens, m(c.subtotal), m(c.desconto), m(c.acrescimo));
        EXPECT_EQ(serie(itens, &ItemRateio::vdesconto), c.descontos) << c.nome;
        EXPECT_EQ(serie(itens, &ItemRateio::acrescimo), c.acrescimos) << c.nome;
        EXPECT_EQ(serie(itens, &ItemRateio::total), c.totais) << c.nome;
        Currency soma;
        for (const ItemRateio& i : itens)
            soma += i.total;
        EXPECT_EQ(soma, m(c.subtotal) - m(c.desconto) + m(c.acrescimo)) << c.nome;
    }
}

TEST(RateioTest, FreteFicaNoItemSemMudarOTotalLiquido) {
    QList<ItemRateio> itens = itensDe({"10", "20"});
    ratearDesconto(itens, m("30"), m("3"), m("0"));
    ratearFrete(itens, m("30"), m("5"));
    EXPECT_EQ(serie(itens, &ItemRateio::vfrete), "1.67/3.33");
    EXPECT_EQ(serie(itens, &ItemRateio::total), "9.00/18.00");

    QList<ItemRateio> tres = itensDe({"10", "10", "10"});
    ratearFrete(tres, m("30"), m("0.10"));
    EXPECT_EQ(serie(tres, &ItemRateio::vfrete), "0.03/0.03/0.04");

    // nothing to divide by: nothing changes, and nothing fails
    QList<ItemRateio> zero = itensDe({"0"});
    ratearDesconto(zero, m("0"), m("5"), m("0"));
    ratearFrete(zero, m("0"), m("5"));
    EXPECT_EQ(serie(zero, &ItemRateio::vdesconto) + serie(zero, &ItemRateio::vfrete), "0.000.00");
}

TEST(ParcelasTest, ParcelasDeUmaVendaAPrazo) {
    const QDate hoje(2026, 3, 10);
    const QList<Parcela> p = gerarParcelas(57, m("100"), 3, 30, hoje);
    ASSERT_EQ(p.size(), 3);
    const char* esperadas[][3] = {
        {"57/1", "2026-04-09", "33.34"}, {"57/2", "2026-05-09", "33.33"}, {"57/3", "2026-06-08", "33.33"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p[i].documento, esperadas[i][0]);
        EXPECT_EQ(p[i].vencimento.toString(Qt::ISODate), esperadas[i][1]);
        EXPECT_EQ(p[i].valor.toString(), esperadas[i][2]);
    }
    EXPECT_TRUE(parcelasConferem(p, m("100")));
    QList<Parcela> editada = p;
    editada[1].valor = m("30");
    EXPECT_FALSE(parcelasConferem(editada, m("100")));
    EXPECT_TRUE(parcelasConferem({}, m("100"))) << "sem parcelas a venda pode seguir";

    EXPECT_EQ(recusaGerarParcelas(0, 30), "Digite o número de parcelas ");
    EXPECT_EQ(recusaGerarParcelas(2, 0), "Digite o intervalo entre parcelas ");
    EXPECT_EQ(recusaGerarParcelas(2, 30), "");
    // the document fits its column
    EXPECT_EQ(gerarParcelas(123456789, m("10"), 1, 1, hoje).first().documento.size(), 11);
}

TEST(ParcelasTest, CartaoNoCaixaComTaxa) {
    struct Caso {
        const char *valor, *taxa;
        int n;
        const char *valores, *taxas;
    };
    const Caso casos[] = {
        {"100", "2", 3, "33.33/33.33/33.34", "0.67/0.67/0.66"},
        {"50", "0", 0, "50.00", "0.00"}, // no count: one payment
        {"10", "0", -1, "", ""},         // a negative count posts nothing
        {"0.02", "50", 2, "0.01/0.01", "0.01/0.00"},
    };
    for (const Caso& c : casos) {
        QStringList valores, taxas;
        for (const ParcelaCartao& p : dividirCartao(m(c.valor), m(c.taxa), c.n)) {
            valores << p.valor.toString();
            taxas << p.taxa.toString();
        }
        EXPECT_EQ(valores.join('/'), c.valores) << c.valor;
        EXPECT_EQ(taxas.join('/'), c.taxas) << c.valor;
    }
}

TEST(FechaVendaRegrasTest, TrocoRestanteETeclas) {
    struct Caso {
        const char *dinheiro, *outros, *total, *troco, *restante;
    };
    const Caso casos[] = {
        {"50", "0", "42", "8.00", "0.00"},   {"0", "50", "42", "0.00", "0.00"}, // no cash, no change
        {"20", "30", "42", "8.00", "0.00"},  {"10", "42", "42", "0.00", "0.00"},
        {"10", "20", "42", "0.00", "12.00"},
    };
    for (const Caso& c : casos) {
        const SomaPagamentos s{m(c.dinheiro), m(c.outros), m(c.dinheiro) + m(c.outros)};
        EXPECT_EQ(CalculaTroco(s, m(c.total)).toString(), c.troco) << c.dinheiro << "+" << c.outros;
        EXPECT_EQ(valorRestante(m(c.total), s.total).toString(), c.restante) << c.dinheiro << "+" << c.outros;
    }
    EXPECT_EQ(recusaPagamento({m("0"), m("50"), m("50")}, m("42")), "Valor do pagamento está incorreto!");
    EXPECT_EQ(recusaPagamento({m("10"), m("0"), m("10")}, m("42")),
              "Total do pagamento menor que total da venda!");
    EXPECT_EQ(recusaPagamento({m("50"), m("0"), m("50")}, m("42")), "");

    // a limit of 0 is no limit; the limit itself is allowed
    EXPECT_TRUE(acimaDoLimite(m("15"), m("10")));
    EXPECT_FALSE(acimaDoLimite(m("10"), m("10")));
    EXPECT_FALSE(acimaDoLimite(m("15"), m("0")));
    EXPECT_FALSE(acimaDoLimite(m("15"), m("-1")));

    EXPECT_EQ(teclaLinha(0), "A");
    EXPECT_EQ(teclaLinha(25), "Z");
    EXPECT_EQ(teclaLinha(26), "") << "da 27ª linha em diante não há tecla";
    EXPECT_EQ(linhaDaTecla(QChar(u'c'), 5), 2);
    EXPECT_EQ(linhaDaTecla(QChar(u'F'), 5), std::nullopt);
    EXPECT_EQ(linhaDaTecla(QChar(u'1'), 5), std::nullopt);
}

// The payment as the cashier moves through it, on a bill of 62,00 with cash (A) prefilled with the whole
// bill, a card (B) and PIX (C). Steps: a letter chooses its line, "#n" is a click on line n, "v" and "^" the
// arrows, a number the amount typed on the current line. Change only comes from cash above what the other
// kinds leave, and the payment closes only when the kinds typed cover the bill.
TEST(FechaVendaRegrasTest, PagamentoComDuasFormasPelasTeclas) {
    struct Caso {
        const char* passos;
        const char* linhas; // A/B/C after the steps
        const char *restante, *troco, *recusa;
    };
    const Caso casos[] = {
        {"", "62.00/0.00/0.00", "0.00", "0.00", ""},
        // the card first: the letter takes the whole bill off the cash line, then the rest goes to cash
        {"b 20", "0.00/20.00/0.00", "42.00", "0.00", "Valor recebido é menor que o valor total da venda!"},
        {"b 20 a", "42.00/20.00/0.00", "0.00", "0.00", ""},
        {"b 20 a 50", "50.00/20.00/0.00", "0.00", "8.00", ""},
        {"B 20 #0 50", "50.00/20.00/0.00", "0.00", "8.00", ""}, // a click as the letter, either case
        // cash first, partly: the card letter takes what is missing
        {"40 b", "40.00/22.00/0.00", "0.00", "0.00", ""},
        {"40 b 30", "40.00/30.00/0.00", "0.00", "8.00", ""},
        // the letter of the line the cashier is on fills what is missing
        {"40 a", "62.00/0.00/0.00", "0.00", "0.00", ""},
        // a card above the bill gives no change and is refused
        {"b 70", "0.00/70.00/0.00", "0.00", "0.00", "Valor do pagamento está incorreto!"},
        // the arrows carry the whole bill along, and only the whole bill
        {"v", "0.00/62.00/0.00", "0.00", "0.00", ""},
        {"v v ^", "0.00/62.00/0.00", "0.00", "0.00", ""},
        {"10 v", "10.00/0.00/0.00", "52.00", "0.00", "Valor recebido é menor que o valor total da venda!"},
        {"z", "62.00/0.00/0.00", "0.00", "0.00", ""}, // no such line
    };
    for (const Caso& c : casos) {
        PagamentoVenda p;
        p.venda.total = m("62");
        for (const char* t : {"D", "C", "P"}) {
            LinhaPagamento l;
            l.codigo = static_cast<int>(p.linhas.size()) + 1;
            l.tipo = QString::fromLatin1(t);
            p.linhas.append(l);
        }
        p.linhas[0].valor = m("62");
        p.escolher(0);
        for (const QString& passo : QString::fromLatin1(c.passos).split(' ', Qt::SkipEmptyParts)) {
            if (passo == "v" || passo == "^")
                p.seta(passo == "v");
            else if (passo.startsWith('#'))
                p.escolher(passo.mid(1).toInt());
            else if (passo.at(0).isLetter())
                p.escolherPorTecla(passo.at(0));
            else
                p.digitar(m(passo.toLatin1().constData()));
        }
        QStringList linhas;
        for (const LinhaPagamento& l : p.linhas)
            linhas << l.valor.toString();
        EXPECT_EQ(linhas.join('/'), c.linhas) << c.passos;
        EXPECT_EQ(p.restante().toString(), c.restante) << c.passos;
        EXPECT_EQ(p.troco().toString(), c.troco) << c.passos;
        EXPECT_EQ(p.recusa(), QString::fromUtf8(c.recusa)) << c.passos;
    }
}

TEST(FechaVendaRegrasTest, DescontoAcrescimoETabelaDePreco) {
    VendaFechamento v;
    v.subtotal = m("50");
    v.desconto = m("3");
    v.percentual = m("6");
    aplicarTabelaPreco(v, 4, m("10"));
    EXPECT_EQ(v.acrescimo.toString() + "|" + v.desconto.toString() + "|" + v.percentual.toString() + "|" +
                  v.total.toString() + "|" + QString::number(v.tabela),
              "5.00|0.00|0.00|55.00|4");

    VendaFechamento d;
    d.subtotal = m("30");
    d.acrescimo = m("2");
    d.desconto = m("1");
    aplicarValorDesconto(d);
    EXPECT_EQ(d.percentual.toString() + "|" + d.acrescimo.toString() + "|" + d.total.toString(),
              "3.33|0.00|29.00");

    // a sale from a quote keeps its discount when a percentage is typed
    VendaFechamento q;
    q.subtotal = m("100");
    q.desconto = m("5");
    q.orcamento = 9;
    q.percentual = m("20");
    aplicarPercentualDesconto(q);
    aplicarPercentualAcrescimo(q);
    EXPECT_EQ(q.desconto.toString() + "|" + q.total.toString(), "5.00|95.00");
    q.percentualAcrescimo = m("10");
    aplicarPercentualAcrescimo(q);
    EXPECT_EQ(q.acrescimo.toString() + "|" + q.desconto.toString() + "|" + q.total.toString(),
              "10.00|5.00|105.00");

    EXPECT_EQ(nomeDaLista("MARIA SILVA - 123"), "MARIA SILVA");
}

TEST(FechaVendaRegrasTest, CadaLinhaLancaOQueSuaFormaPede) {
    struct Caso {
        const char *geracr, *tipo;
        bool cartaoCaixa;
        Lancamento lancamento;
        const char* opcao;
    };
    const Caso casos[] = {
        {"T", "D", false, Lancamento::Troca, ""},    {"R", "Q", false, Lancamento::Receber, "Q"},
        {"R", "B", false, Lancamento::Receber, "F"}, {"R", "C", true, Lancamento::CartaoCreditoCaixa, ""},
        {"R", "C", false, Lancamento::Receber, "C"}, {"R", "E", true, Lancamento::CartaoDebitoCaixa, ""},
        {"R", "E", false, Lancamento::Receber, "E"}, {"R", "D", false, Lancamento::Nenhum, ""},
        {"D", "X", false, Lancamento::Deposito, ""}, {"C", "N", false, Lancamento::Notinha, ""},
        {"X", "D", false, Lancamento::Nenhum, ""},   {"", "C", true, Lancamento::Nenhum, ""},
    };
    for (const Caso& c : casos) {
        const Destino d =
            destinoLinha(QString::fromLatin1(c.geracr), QString::fromLatin1(c.tipo), c.cartaoCaixa);
        EXPECT_EQ(d.lancamento, c.lancamento) << c.geracr << c.tipo;
        EXPECT_EQ(d.opcao, c.opcao) << c.geracr << c.tipo;
    }
}

// A sale of 100,00 (three items) of company 1 with its money settings and the payment methods of a shop.
class FechaVendaTest : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("UPDATE EMPRESA SET PAGAMENTO_DINHEIRO = 'S', LANCAR_CARTAO_CR = 'S', ID_PLANO_VENDA = 2, "
             "ID_PLANO_TAXA_CARTAO = 8, ID_CAIXA_GERAL = 1");
        exec("DELETE FROM FORMA_PAGAMENTO");
        forma(1, "Dinheiro", "D", "X");
        forma(2, "CARTAO CREDITO", "C", "R", "PARCELAS, INTERVALO, TAXA", "3, 30, 2");
        forma(3, "CARTAO DEBITO", "E", "R", "DIAS", "1");
        forma(4, "A PRAZO", "F", "R", "PARCELAS, INTERVALO", "3, 30");
        forma(5, "DEPOSITO", "X", "D", "FKCONTADESTINO", "6");
        forma(6, "NOTINHA", "N", "C");
        forma(7, "TROCA", "T", "T");
        forma(8, "DESATIVADA", "D", "X");
        forma(9, "SO NO CONTAS A RECEBER", "D", "X");
        exec("UPDATE FORMA_PAGAMENTO SET ATIVO = 'N' WHERE CODIGO = 8");
        exec("UPDATE FORMA_PAGAMENTO SET USAVD = 'N' WHERE CODIGO = 9");
        venda(50);
        item(1, 50, 1, "1", "30");
        item(2, 50, 1, "1", "30");
        item(3, 50, 1, "1", "40");
        exec("UPDATE VENDAS_MASTER SET SUBTOTAL = 100, DESCONTO = 10, TOTAL = 90, ID_CLIENTE = 1, "
             "FK_VENDEDOR = "
             "2 WHERE CODIGO = 50");
    }
    void forma(int codigo, const char* descricao, const char* tipo, const char* geracr,
               const char* colunas = "", const char* valores = "") {
        const QString extra = *colunas ? QStringLiteral(", ") + colunas : QString();
        const QString extraV = *valores ? QStringLiteral(", ") + valores : QString();
        const QString sql =
            QStringLiteral("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, GERACR, ATIVO, USAVD%1) "
                           "VALUES (:C, :D, :T, :G, 'S', 'S'%2)")
                .arg(extra, extraV);
        exec(sql, {{":C", codigo},
                   {":D", QString::fromLatin1(descricao)},
                   {":T", QString::fromLatin1(tipo)},
                   {":G", QString::fromLatin1(geracr)}});
    }
    // Amounts typed on the lines of the given methods; the others stay at 0.
    void pagar(FechaVenda& f, std::initializer_list<std::pair<int, const char*>> valores) {
        for (const LinhaPagamento& l : f.linhas(50)) {
            f.gravarValor(l.codigo, Currency());
            for (const auto& [forma, valor] : valores)
                if (l.forma == forma)
                    f.gravarValor(l.codigo, m(valor));
        }
    }
    QStringList linhasSql(const QString& sql) {
        QStringList r;
        Consulta c(conexao(), sql);
        c.executar();
        while (c.proximo()) {
            QStringList campos;
            for (int i = 0; i < c.query().record().count(); ++i)
                campos << c.valor(i).toString();
            r << campos.join('|');
        }
        return r;
    }
    static QString dia(int dias) { return QDate::currentDate().addDays(dias).toString(Qt::ISODate); }
    // Sale `codigo` as sale 50: three items of 30, 30 and 40, a discount of 10, total 90.
    void copiaDaVenda50(int codigo, int primeiroItem) {
        venda(codigo);
        item(primeiroItem, codigo, 1, "1", "30");
        item(primeiroItem + 1, codigo, 1, "1", "30");
        item(primeiroItem + 2, codigo, 1, "1", "40");
        exec("UPDATE VENDAS_MASTER SET SUBTOTAL = 100, DESCONTO = 10, TOTAL = 90, ID_CLIENTE = 1, "
             "FK_VENDEDOR = "
             "2 WHERE CODIGO = :V",
             {{":V", codigo}});
    }
    int contar(const QString& deOnde) { return escalar("SELECT COUNT(*) FROM " + deOnde).toInt(); }
    // What one sale's closing left, the sale's own number written as "V" (histories and documents name it).
    QStringList fechamentoGravado(int venda) {
        const QString v = QString::number(venda);
        QStringList r;
        const QString consultas[] = {
            "SELECT SITUACAO, TIPO, FLAG_NFCE, DINHEIRO, TROCO, TOTAL, LOTE, TOTAL_TROCA FROM VENDAS_MASTER "
            "WHERE CODIGO = %1",
            "SELECT ID_FORMA, TIPO, VALOR, TROCO, SITUACAO, TOTAL, FEZ_TEF, FK_USUARIO FROM VENDAS_FPG WHERE "
            "VENDAS_MASTER = %1 ORDER BY ID_FORMA",
            "SELECT VDESCONTO, ACRESCIMO, VFRETE, TOTAL FROM VENDAS_DETALHE WHERE FKVENDA = %1 ORDER BY ITEM",
            "SELECT REPLACE(DOC, '%1', 'V'), VALOR, DTVENCIMENTO, FPG_VENDA, FKCLIENTE, REPLACE(HISTORICO, "
            "'%1', 'V') FROM CRECEBER WHERE FK_VENDA = %1 ORDER BY DOC",
            "SELECT TIPO_MOVIMENTO, REPLACE(HISTORICO, '%1', 'V'), ENTRADA, SAIDA, EMISSAO, FKCONTA, "
            "FKPLANO, "
            "FPG FROM CAIXA WHERE FKVENDA = %1 ORDER BY TIPO_MOVIMENTO, EMISSAO, ENTRADA, SAIDA",
            "SELECT ID_CONTA_CAIXA, ENTRADA, TROCA, LOTE, REPLACE(HISTORICO, '%1', 'V') FROM "
            "CONTAS_MOVIMENTO "
            "WHERE FKVENDA = %1",
            "SELECT REPLACE(DOCUMENTO, '%1', 'V'), REPLACE(HISTORICO, '%1', 'V'), ENTRADA, SAIDA, FKPESSOA, "
            "BLOQUEADO FROM PESSOA_CONTA WHERE FKVENDA = %1"};
        for (const QString& sql : consultas)
            r << linhasSql(sql.arg(v)) << "--";
        return r;
    }
};

TEST_F(FechaVendaTest, UmaLinhaPorFormaAtivaNaOrdemDoCodigoEODinheiroComOTotal) {
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    f.CadastraFPG(50); // a second opening does not double the lines
    QStringList formas;
    for (const LinhaPagamento& l : f.linhas(50))
        formas << QString::number(l.forma) + ":" + l.valor.toString();
    EXPECT_EQ(formas.join(' '), "1:90.00 2:0.00 3:0.00 4:0.00 5:0.00 6:0.00 7:0.00");
    EXPECT_EQ(
        texto("SELECT COUNT(*) FROM VENDAS_FPG WHERE SITUACAO IS NULL AND FEZ_TEF = 'N' AND FK_USUARIO = 3"),
        "7");

    // the prefill puts the whole amount on "Dinheiro" again after a change
    pagar(f, {{2, "40"}});
    f.Gera(50);
    EXPECT_EQ(f.somas(50).dinheiro.toString() + "|" + f.somas(50).outros.toString(), "90.00|0.00");
    EXPECT_EQ(valorRestante(m("90"), f.somas(50).total).toString(), "0.00");

    // without cash by default every line starts at 0
    exec("UPDATE EMPRESA SET PAGAMENTO_DINHEIRO = 'N'");
    f.CadastraFPG(50);
    f.Gera(50);
    EXPECT_EQ(f.somas(50).total.toString(), "0.00");
    EXPECT_THROW(f.gravarValor(f.linhas(50).first().codigo, m("-1")), Erro);
}

// The service orders' side as the program hands it: order 7 with products of 30.
class OrdensDoTeste : public OrdensServicoVenda {
public:
    std::optional<Currency> totalProdutos(int os) override {
        return os == 7 ? std::optional<Currency>(Currency::fromInt(30)) : std::nullopt;
    }
};

TEST_F(FechaVendaTest, NaLojaDeRoupaODinheiroComecaComOsProdutosDaOS) {
    OrdensDoTeste ordens;
    struct Caso {
        const char* nome;
        const char* lojaRoupa;
        int os;
        bool comOrdens;
        const char* dinheiro;
    };
    const Caso casos[] = {
        {"produtos da OS", "S", 7, true, "30.00"},
        {"OS que não existe", "S", 8, true, "90.00"},
        {"venda sem OS", "S", 0, true, "90.00"},
        {"outra loja", "N", 7, true, "90.00"},
        {"programa sem ordens de serviço", "S", 7, false, "90.00"},
    };
    for (const Caso& c : casos) {
        exec("UPDATE EMPRESA SET LOJA_ROUPA = :L", {{":L", QString::fromLatin1(c.lojaRoupa)}});
        exec("UPDATE VENDAS_MASTER SET FK_OS = :O WHERE CODIGO = 50",
             {{":O", c.os > 0 ? QVariant(c.os) : QVariant()}});
        FechaVenda f(conexao(), sessao, c.comOrdens ? &ordens : nullptr);
        f.CadastraFPG(50);
        f.Gera(50);
        EXPECT_EQ(f.somas(50).dinheiro.toString(), c.dinheiro) << c.nome;
    }
}

TEST_F(FechaVendaTest, CartaoDeCreditoEmTresVezesComTaxaNoLivroCaixa) {
    exec("UPDATE FORMA_PAGAMENTO SET FKCONTADESTINO = NULL WHERE CODIGO = 2");
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    exec("UPDATE VENDAS_MASTER SET DESCONTO = 0, TOTAL = 100 WHERE CODIGO = 50");
    pagar(f, {{2, "100"}});
    f.lancarFechamento(50, {}, false);
    EXPECT_EQ(
        linhasSql("SELECT EMISSAO, TIPO_MOVIMENTO, ENTRADA || '', SAIDA || '', FKPLANO, FKCONTA, ECARTAO, "
                  "COALESCE(FK_CARTAO, 0), FPG, FKVENDA, DOC, HISTORICO FROM CAIXA ORDER BY CODIGO"),
        QStringList({dia(30) + "|CC|33.33|0.00|2|1|C|2|2|50|50|VENDA Nº50 - CARTAO CREDITO",
                     dia(30) + "|TC|0.00|0.67|8|1|C|0|2|50|50|VENDA Nº50 - TAXA CARTÃO",
                     dia(60) + "|CC|33.33|0.00|2|1|C|2|2|50|50|VENDA Nº50 - CARTAO CREDITO",
                     dia(60) + "|TC|0.00|0.67|8|1|C|0|2|50|50|VENDA Nº50 - TAXA CARTÃO",
                     dia(90) + "|CC|33.34|0.00|2|1|C|2|2|50|50|VENDA Nº50 - CARTAO CREDITO",
                     dia(90) + "|TC|0.00|0.66|8|1|C|0|2|50|50|VENDA Nº50 - TAXA CARTÃO"}));
    // the line the register summary counts
    EXPECT_EQ(linhasSql("SELECT ID_FORMA, SITUACAO, TOTAL || '' FROM VENDAS_FPG"),
              QStringList({"2|F|100.00"}));
}

TEST_F(FechaVendaTest, DebitoSemContaVaiParaOCaixaGeral) {
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    exec("UPDATE VENDAS_MASTER SET DESCONTO = 0, TOTAL = 50, SUBTOTAL = 50 WHERE CODIGO = 50");
    pagar(f, {{3, "50"}});
    f.lancarFechamento(50, {}, false);
    EXPECT_EQ(
        linhasSql("SELECT EMISSAO, TIPO_MOVIMENTO, ENTRADA || '', FKCONTA, ECARTAO, HISTORICO FROM CAIXA"),
        QStringList({dia(1) + "|CD|50.00|1|D|VENDA Nº50 - CARTÃO DE DÉBITO"}));
}

TEST_F(FechaVendaTest, DinheiroComTrocoFechaAsLinhasLiquidasDoTroco) {
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    exec("UPDATE VENDAS_MASTER SET DESCONTO = 58, TOTAL = 42 WHERE CODIGO = 50");
    pagar(f, {{1, "50"}});
    EXPECT_EQ(CalculaTroco(f.somas(50), m("42")).toString(), "8.00");
    f.lancarFechamento(50, {}, false);
    f.lancarFechamento(50, {}, false); // concluding again posts the change once
    EXPECT_EQ(linhasSql("SELECT ID_FORMA, VALOR || '', TROCO || '', SITUACAO, TOTAL || '' FROM VENDAS_FPG"),
              QStringList({"1|50.00|8.0000|F|42.00"}));
    EXPECT_EQ(campo(50, "DINHEIRO") + "|" + campo(50, "TROCO"), "50.00|8.00");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CAIXA"), "0") << "o dinheiro do caixa não é lançado aqui";
    // the discount of 58,00 on the items
    EXPECT_EQ(linhasSql("SELECT VDESCONTO || '', TOTAL || '' FROM VENDAS_DETALHE ORDER BY ITEM"),
              QStringList({"17.40|12.60", "17.40|12.60", "23.20|16.80"}));
}

// The change of a later attempt replaces the earlier one on the cash line, cleared when there is none.
TEST_F(FechaVendaTest, TrocoDeOutraTentativaSubstituiOAnterior) {
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    exec("UPDATE VENDAS_MASTER SET DESCONTO = 58, TOTAL = 42 WHERE CODIGO = 50");
    pagar(f, {{1, "50"}, {3, "2"}});
    f.lancarFechamento(50, {}, false);
    const QString linhas = "SELECT ID_FORMA, VALOR || '', TROCO || '', SITUACAO, TOTAL || '' FROM VENDAS_FPG "
                           "ORDER BY ID_FORMA";
    EXPECT_EQ(linhasSql(linhas), QStringList({"1|50.00|10.0000|F|40.00", "3|2.00|0.0000|F|2.00"}));
    struct Tentativa {
        const char *dinheiro, *debito, *troco;
        QStringList linhas;
    };
    const Tentativa tentativas[] = {
        {"42", "0", "0.00", {"1|42.00|0.0000|F|42.00", "3|0.00|0.0000|F|0.00"}},
        {"40", "5", "3.00", {"1|40.00|3.0000|F|37.00", "3|5.00|0.0000|F|5.00"}},
        {"60", "0", "18.00", {"1|60.00|18.0000|F|42.00", "3|0.00|0.0000|F|0.00"}},
    };
    for (const Tentativa& t : tentativas) {
        // the debit line of the first attempt stays (the line at 0 of a card transaction is kept)
        exec("UPDATE VENDAS_FPG SET FEZ_TEF = 'S' WHERE ID_FORMA = 3");
        for (const LinhaPagamento& l : f.linhas(50))
            exec("UPDATE VENDAS_FPG SET VALOR = :V WHERE CODIGO = :C",
                 {{":V", QString::fromLatin1(l.forma == 1 ? t.dinheiro : t.debito)}, {":C", l.codigo}});
        f.lancarFechamento(50, {}, false);
        EXPECT_EQ(linhasSql(linhas), t.linhas) << t.dinheiro << "+" << t.debito;
        EXPECT_EQ(campo(50, "TROCO"), t.troco) << t.dinheiro << "+" << t.debito;
    }
}

// The closing's settings come from the company and its sale settings; either may be missing.
TEST_F(FechaVendaTest, ConfiguracaoDaEmpresaEDosParametrosDeVenda) {
    exec("UPDATE EMPRESA SET PRAZO_MAXIMO = 30, DESCONTO_MAXIMO = 12.5 WHERE CODIGO = 1");
    ConfigFechamento c = FechaVenda(conexao(), sessao).configuracao();
    EXPECT_TRUE(c.pagamentoDinheiro);
    EXPECT_TRUE(c.lancarCartaoCaixa);
    EXPECT_EQ(c.planoVenda, 2);
    EXPECT_EQ(c.planoTaxaCartao, 8);
    EXPECT_EQ(c.prazoMaximo, std::optional<int>(30));
    EXPECT_EQ(c.descontoMaximo.toString(), "12.50");
    EXPECT_EQ(c.clientePadrao, 1);
    EXPECT_EQ(c.tipoAplicativo, "N");

    // without its sale settings the company's own still hold
    exec("DELETE FROM VENDAS_PARAMETROS");
    c = FechaVenda(conexao(), sessao).configuracao();
    EXPECT_TRUE(c.pagamentoDinheiro);
    EXPECT_EQ(c.planoVenda, 2);
    EXPECT_EQ(c.clientePadrao, 0);
    EXPECT_EQ(c.tipoAplicativo, "");

    // sale settings of a company not registered: those alone
    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, CLIENTE_PADRAO, TIPO_APLICATIVO) VALUES (9, 7, 'S')");
    Sessao outra = sessao;
    outra.empresa = 9;
    c = FechaVenda(conexao(), outra).configuracao();
    EXPECT_FALSE(c.pagamentoDinheiro);
    EXPECT_EQ(c.planoVenda, 0);
    EXPECT_FALSE(c.prazoMaximo.has_value());
    EXPECT_EQ(c.clientePadrao, 7);
    EXPECT_EQ(c.tipoAplicativo, "S");
}

TEST_F(FechaVendaTest, VendaAPrazoEmParcelasDoCliente) {
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    exec("UPDATE VENDAS_MASTER SET DESCONTO = 0, TOTAL = 100 WHERE CODIGO = 50");
    pagar(f, {{4, "100"}});
    const QList<Pendencia> p = f.pendencias(50);
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].opcao + "|" + QString::number(p[0].parcelas) + "|" + QString::number(p[0].intervalo) +
                  "|" + QString::number(p[0].cliente) + "|" + p[0].valor.toString(),
              "F|3|30|1|100.00");
    f.lancarFechamento(50, {}, false);
    EXPECT_EQ(
        linhasSql(
            "SELECT DOC, VALOR || '', VL_RESTANTE || '', DTVENCIMENTO, TIPO, CARTAO, SITUACAO, FKCLIENTE, "
            "ID_VENDEDOR, FPG_VENDA, HISTORICO FROM CRECEBER ORDER BY DOC"),
        QStringList({"50/1|33.34|33.34|" + dia(30) + "|T|F|A|1|2|4|REF.VENDA Nº50",
                     "50/2|33.33|33.33|" + dia(60) + "|T|F|A|1|2|4|REF.VENDA Nº50",
                     "50/3|33.33|33.33|" + dia(90) + "|T|F|A|1|2|4|REF.VENDA Nº50"}));

    // what the cashier accepted replaces the proposal; a split that does not add up is refused whole
    Decisoes d;
    d.parcelas.insert(p[0].linha, {{"50/1", QDate::currentDate().addDays(10), m("100")}});
    f.lancarFechamento(50, d, false);
    EXPECT_EQ(texto("SELECT LIST(DOC || ':' || VALOR) FROM CRECEBER"), "50/1:100.00");
    d.parcelas[p[0].linha][0].valor = m("99");
    EXPECT_THROW(f.lancarFechamento(50, d, false), Erro);
    EXPECT_EQ(texto("SELECT LIST(DOC || ':' || VALOR) FROM CRECEBER"), "50/1:100.00");
}

TEST_F(FechaVendaTest, CartaoComoContaAReceberDaCredenciadora) {
    exec("UPDATE EMPRESA SET LANCAR_CARTAO_CR = 'N'");
    exec("UPDATE FORMA_PAGAMENTO SET FK_PESSOA = 77 WHERE CODIGO = 2");
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    pagar(f, {{2, "90"}});
    f.lancarFechamento(50, {}, false);
    EXPECT_EQ(texto("SELECT LIST(DISTINCT FKCLIENTE || TIPO || CARTAO) FROM CRECEBER"), "77RC");
    EXPECT_EQ(texto("SELECT SUM(VALOR) || '' FROM CRECEBER"), "90.00");
}

TEST_F(FechaVendaTest, DepositoNotinhaETrocaDasLinhas) {
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, GERACR, ATIVO, USAVD) VALUES (10, 'VALE "
         "TROCA', "
         "'T', 'T', 'S', 'S')");
    f.CadastraFPG(50);
    pagar(f, {{5, "30"}, {6, "45"}, {7, "10"}, {10, "5"}});
    f.lancarFechamento(50, {}, false);
    // the deposit carries its own line's amount, not the sale's total
    EXPECT_EQ(linhasSql("SELECT TIPO_MOVIMENTO, ENTRADA || '', FKCONTA, FPG, FKPLANO, HISTORICO FROM CAIXA"),
              QStringList({"DP|30.00|6|5|2|VENDA Nº50 DINHEIRO"}));
    EXPECT_EQ(
        linhasSql(
            "SELECT DOCUMENTO, HISTORICO, ENTRADA || '', SAIDA || '', FKPESSOA, BLOQUEADO FROM PESSOA_CONTA"),
        QStringList({"50|REF.A VENDA Nº50|0.00|45.00|1|S"}));
    EXPECT_EQ(campo(50, "TOTAL_TROCA"), "15.00");

    // the chosen account wins over the method's
    Decisoes d;
    for (const Pendencia& p : f.pendencias(50))
        if (p.tipo == Pendencia::Tipo::Deposito)
            d.contasDeposito.insert(p.linha, 9);
    f.lancarFechamento(50, d, false);
    EXPECT_EQ(texto("SELECT LIST(FKCONTA) FROM CAIXA"), "9");
}

TEST_F(FechaVendaTest, UmaFalhaNoMeioNaoDeixaNadaLancado) {
    exec("UPDATE FORMA_PAGAMENTO SET FKCONTADESTINO = NULL WHERE CODIGO = 5");
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    pagar(f, {{2, "60"}, {5, "30"}});
    try {
        f.lancarFechamento(50, {}, false);
        ADD_FAILURE() << "sem conta de destino o depósito não pode ser lançado";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Informe a conta de destino!");
    }
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CAIXA"), "0") << "nem o cartão, lançado antes";
    EXPECT_EQ(texto("SELECT COUNT(*) FROM VENDAS_DETALHE WHERE VDESCONTO IS NOT NULL"), "0");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM VENDAS_FPG WHERE SITUACAO = 'F'"), "0");

    // a payment that does not close the sale is refused before anything is touched
    pagar(f, {{2, "95"}});
    EXPECT_THROW(f.lancarFechamento(50, {}, false), Erro);
    pagar(f, {{2, "80"}});
    EXPECT_THROW(f.lancarFechamento(50, {}, false), Erro);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CAIXA"), "0");
}

TEST_F(FechaVendaTest, RateioGravadoTrocaOsQuinhoesAnteriores) {
    exec("UPDATE VENDAS_MASTER SET FRETE = 5 WHERE CODIGO = 50");
    Rateio r(conexao());
    r.RatearDesconto(50);
    r.RatearFrete(50);
    exec("UPDATE VENDAS_MASTER SET DESCONTO = 0 WHERE CODIGO = 50");
    r.RatearDesconto(50);
    EXPECT_EQ(
        linhasSql("SELECT VDESCONTO || '', VFRETE || '', TOTAL || '' FROM VENDAS_DETALHE ORDER BY ITEM"),
        QStringList({"0.00|1.50|30.00", "0.00|1.50|30.00", "0.00|2.00|40.00"}));
    // a sale without value is left alone
    exec("UPDATE VENDAS_MASTER SET SUBTOTAL = 0 WHERE CODIGO = 50");
    EXPECT_NO_THROW(r.RatearDesconto(50));
    EXPECT_NO_THROW(r.RatearFrete(50));
}

TEST_F(FechaVendaTest, ConjuntosDasVendas) {
    exec("UPDATE VENDAS_MASTER SET DATA_EMISSAO = CURRENT_DATE, FK_CAIXA = 7 WHERE CODIGO = 50");
    venda(51);
    exec("UPDATE VENDAS_MASTER SET TOTAL = 10.5 WHERE CODIGO = 51");
    TDadosVendas d(conexao());
    d.qryPV->abrir();
    EXPECT_EQ(d.qryPV->textoExibicao("TTOTAL"), "100,50");
    d.qryPV_Itens->parametro("CODIGO", 50);
    d.qryPV_Itens->abrir();
    EXPECT_EQ(d.qryPV_Itens->quantidade(), 3);
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    d.qryResumoCaixa->parametro("CAIXA", 7);
    d.qryResumoCaixa->parametro("USUARIO", 3);
    d.qryResumoCaixa->parametro("ID", 1);
    d.qryResumoCaixa->abrir();
    ASSERT_TRUE(d.qryResumoCaixa->localizar("ID_FORMA", 1));
    EXPECT_EQ(paraMoeda(d.qryResumoCaixa->campo("VALOR")).toString(), "90.00");
}

class ChecagemTest : public FechaVendaTest {
protected:
    void SetUp() override {
        FechaVendaTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO, LIMITE) VALUES "
            "(5, "
            "1, 'F', '', '', 'ANA', '', 'R', '1', 'B', 1, 'M', 'SP', '1', 'S', 'N', 'N', 'N', 'N', 'N', 'S', "
            "CURRENT_DATE, 200)");
        exec("UPDATE VENDAS_MASTER SET ID_CLIENTE = 5 WHERE CODIGO = 50");
        checagem.autorizar = [this](const QString& aviso) {
            avisos << aviso;
            return autoriza;
        };
        checagem.informar = [this](const QString& texto) { avisos << texto; };
    }
    void receber(int codigo, int venda, const char* restante, int diasVencimento) {
        exec("INSERT INTO CRECEBER (CODIGO, FKCLIENTE, VL_RESTANTE, VALOR, DTVENCIMENTO, SITUACAO, FK_VENDA) "
             "VALUES (:C, 5, :R, :R2, :D, 'A', :V)",
             {{":C", codigo},
              {":R", QString::fromLatin1(restante)},
              {":R2", QString::fromLatin1(restante)},
              {":D", QDate::currentDate().addDays(diasVencimento)},
              {":V", venda}});
    }
    void ficha(int codigo, const char* entrada, const char* saida, int dias, int venda = 0) {
        exec("INSERT INTO PESSOA_CONTA (CODIGO, FKPESSOA, ENTRADA, SAIDA, DATA_EMISSAO, FKVENDA) VALUES (:C, "
             "5, "
             ":E, :S, :D, :V)",
             {{":C", codigo},
              {":E", QString::fromLatin1(entrada)},
              {":S", QString::fromLatin1(saida)},
              {":D", QDate::currentDate().addDays(dias)},
              {":V", venda}});
    }
    Checagem checagem;
    QStringList avisos;
    bool autoriza = false;
};

TEST_F(ChecagemTest, CpfOuCnpjDaVenda) {
    FechaVenda f(conexao(), sessao);
    struct Caso {
        const char *cpf, *total, *erro;
    };
    const Caso casos[] = {
        {"", "9999.99", ""},
        {"", "10000", "Informe o CPF/CNPJ do cliente! Valor igual ou superior a R$ 10.000,00"},
        {"000.000.000-00", "10000", "Informe o CPF/CNPJ do cliente! Valor igual ou superior a R$ 10.000,00"},
        {"529.982.247-25", "10000", ""},
        {"11.222.333/0001-81", "50000", ""},
        {"1234567890", "10", "CPF/CNPJ inválido!"},
        {"52998224726", "10", "\r\nEntre em contato com o suporte técnico!"},
        {"11222333000182", "10", "\r\nEntre em contato com o suporte técnico!"},
        {"' OR 1=1 --", "10", "CPF/CNPJ inválido!"},
    };
    for (const Caso& c : casos) {
        exec("UPDATE VENDAS_MASTER SET CPF_NOTA = :C, TOTAL = :T WHERE CODIGO = 50",
             {{":C", QString::fromLatin1(c.cpf)}, {":T", QString::fromLatin1(c.total)}});
        QString erro;
        try {
            f.ValidaCPF_CNPJ(50);
        } catch (const Erro& e) {
            erro = e.mensagem();
        }
        if (!*c.erro) {
            EXPECT_EQ(erro, "") << c.cpf;
        } else {
            EXPECT_TRUE(!erro.isEmpty() && erro.endsWith(QString::fromUtf8(c.erro)))
                << c.cpf << " " << erro.toStdString();
        }
    }
}

TEST_F(ChecagemTest, FaturasEmAtrasoPedemOSupervisor) {
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    pagar(f, {{4, "90"}});
    receber(1, 50, "90", -40); // this sale's own earlier instalment is not arrears
    EXPECT_TRUE(f.ChecaFaturas(50, checagem));
    EXPECT_TRUE(avisos.isEmpty());
    receber(2, 7, "30", -1);
    EXPECT_FALSE(f.ChecaFaturas(50, checagem));
    autoriza = true;
    EXPECT_TRUE(f.ChecaFaturas(50, checagem));
    EXPECT_EQ(avisos,
              QStringList({"Atenção! Existem parcelas em atraso!", "Atenção! Existem parcelas em atraso!"}));

    exec("UPDATE VENDAS_MASTER SET ID_CLIENTE = 1 WHERE CODIGO = 50");
    try {
        f.ChecaFaturas(50, checagem);
        ADD_FAILURE() << "o consumidor não compra a prazo";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Selecione o cliente!");
    }
    pagar(f, {{1, "90"}});
    EXPECT_TRUE(f.ChecaFaturas(50, checagem)) << "sem prazo não há o que checar";
}

TEST_F(ChecagemTest, NotinhasComDebitoAntigo) {
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    pagar(f, {{6, "90"}});
    EXPECT_FALSE(f.ChecaNotinhas(50, checagem));
    EXPECT_EQ(avisos.value(0),
              "No cadastro de Empresa em configurações informe o campo Prazo Máximo da Nota Cliente!");
    avisos.clear();
    exec("UPDATE EMPRESA SET PRAZO_MAXIMO = 30");
    ficha(1, "0", "1500", -60);
    ficha(2, "0", "90", 0, 50); // this sale's own slip
    EXPECT_FALSE(f.ChecaNotinhas(50, checagem));
    EXPECT_EQ(
        avisos.value(0),
        "Atenção! Existem débitos a mais de 30 dias\r\nem nome deste cliente.\r\nTotal Débito:1.500,00");
    // a payment within the term clears the warning
    ficha(3, "100", "0", -10);
    avisos.clear();
    EXPECT_TRUE(f.ChecaNotinhas(50, checagem));
    EXPECT_TRUE(avisos.isEmpty());
}

TEST_F(ChecagemTest, LimiteDeCreditoDoCliente) {
    exec("UPDATE EMPRESA SET CHECA_LIMITE = 'S'");
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    pagar(f, {{4, "90"}});
    receber(1, 50, "90", 30); // an earlier attempt of this sale: not counted twice
    EXPECT_TRUE(f.ChecaLimite(50, checagem));
    receber(2, 7, "100", 30);
    ficha(1, "10", "30", -5);
    EXPECT_FALSE(f.ChecaLimite(50, checagem));
    EXPECT_EQ(avisos.value(0),
              "Atenção! Venda à prazo acima do limite permitido para o cliente\r\nLimite do "
              "cliente:200,00\r\nTotal Débitos: 120,00\r\nTotal Venda: 90,00\r\nTOTAL: 210,00");
    exec("UPDATE EMPRESA SET CHECA_LIMITE = 'N'");
    EXPECT_TRUE(f.ChecaLimite(50, checagem));
}

// The checks read in one transaction, ended before a warning asks for the supervisor: what the supervisor's
// window records (a login, a paused attempt) is never rolled back or held with the check's reads.
TEST_F(ChecagemTest, OSupervisorNuncaFicaDentroDaTransacaoDeUmaChecagem) {
    exec("UPDATE EMPRESA SET CHECA_LIMITE = 'S', PRAZO_MAXIMO = 30");
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    pagar(f, {{4, "60"}, {6, "30"}});
    receber(2, 7, "300", -1);
    ficha(1, "0", "1500", -60);
    QStringList emTransacao;
    checagem.autorizar = [&](const QString& aviso) {
        emTransacao << aviso.left(25) + (conexao().emTransacao() ? ": em transação" : ": livre");
        return true;
    };
    EXPECT_TRUE(f.ChecaFaturas(50, checagem));
    EXPECT_TRUE(f.ChecaNotinhas(50, checagem));
    EXPECT_TRUE(f.ChecaLimite(50, checagem));
    EXPECT_EQ(emTransacao,
              QStringList({"Atenção! Existem parcelas: livre", "Atenção! Existem débitos : livre",
                           "Atenção! Venda à prazo ac: livre"}));
    EXPECT_FALSE(conexao().emTransacao());
    // Refused checks end their reads too.
    exec("DELETE FROM CRECEBER");
    exec("DELETE FROM PESSOA_CONTA");
    f.lancarFechamento(50, {}, false);
    exec("DELETE FROM CRECEBER");
    EXPECT_THROW(f.ChecaLancamento(50), Erro);
    EXPECT_FALSE(conexao().emTransacao());
    exec("UPDATE VENDAS_MASTER SET ID_CLIENTE = 1 WHERE CODIGO = 50");
    EXPECT_THROW(f.ChecaFaturas(50, checagem), Erro);
    EXPECT_TRUE(f.ChecaLimite(50, checagem));
    EXPECT_FALSE(conexao().emTransacao());
}

TEST_F(FechaVendaTest, LancamentoConferidoLinhaALinha) {
    // cards go to the cash book (LANCAR_CARTAO_CR "S"): that line has no receivables, the next one must
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    pagar(f, {{2, "40"}, {4, "50"}});
    f.lancarFechamento(50, {}, false);
    EXPECT_NO_THROW(f.ChecaLancamento(50));
    exec("DELETE FROM CRECEBER");
    try {
        f.ChecaLancamento(50);
        ADD_FAILURE() << "a prazo sem contas a receber";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Não foi gerado A PRAZO [CONTAS RECEBER]");
    }
    f.CadastraFPG(50);
    pagar(f, {{6, "90"}});
    try {
        f.ChecaLancamento(50);
        ADD_FAILURE() << "notinha sem ficha";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Não foi gerado NOTINHA [FICHA CLIENTE]");
    }
}

TEST_F(FechaVendaTest, FinalizarFechaAVendaComSeuMovimentoUmaVez) {
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    exec("UPDATE VENDAS_MASTER SET DESCONTO = 58, TOTAL = 42, TOTAL_TROCA = 0, NECF = 77 WHERE CODIGO = 50");
    pagar(f, {{1, "50"}});
    exec("UPDATE VENDAS_FPG SET FEZ_TEF = 'S' WHERE ID_FORMA = 3"); // a zero line of a card transaction stays
    f.lancarFechamento(50, {}, false);
    f.lancarFechamento(50, {}, false);
    const Turno turno{7, 12, 3};
    f.finalizar(50, "N", turno);
    f.finalizar(50, "N", turno); // Finalizar twice
    EXPECT_EQ(campo(50, "SITUACAO") + campo(50, "TIPO") + campo(50, "FLAG_NFCE") + "|" + campo(50, "LOTE") +
                  "|" + campo(50, "NECF"),
              "FVN|12|nulo")
        << "sem NFC-e não fica o número de outra";
    EXPECT_EQ(linhasSql("SELECT ID_CONTA_CAIXA, ID_USUARIO, HISTORICO, DATA, ENTRADA || '', TROCA || '', "
                        "SAIDA || '', FKVENDA, LOTE FROM CONTAS_MOVIMENTO"),
              QStringList({"7|3|REF.VENDA Nº50|" + dia(0) + "|42.00|0.00|0.00|50|12"}));
    EXPECT_EQ(linhasSql("SELECT ID_FORMA, SITUACAO, TOTAL || '' FROM VENDAS_FPG ORDER BY ID_FORMA"),
              QStringList({"1|F|42.00", "3|F|0.00"}));

    // the fiscal receipt's number when one was issued
    f.fecharVenda(50, "S", turno, 1234);
    EXPECT_EQ(campo(50, "FLAG_NFCE") + campo(50, "NECF"), "S1234");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CONTAS_MOVIMENTO"), "1");
    EXPECT_EQ(f.Parcelas(50), "|Dinheiro:50,00|");
}

TEST_F(FechaVendaTest, SomasDeCartaoETef) {
    exec("UPDATE FORMA_PAGAMENTO SET USA_TEF = 'S' WHERE CODIGO = 2");
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    pagar(f, {{2, "1000.50"}, {3, "20"}, {1, "5"}});
    EXPECT_EQ(f.SomaCartao(50).toString() + "|" + f.TotalCartaoTEF(50).toString() + "|" +
                  f.TotalTEF(50).toString(),
              "1020.50|1000.50|0.00");
    EXPECT_EQ(f.Parcelas(50), "|Dinheiro:5,00|CARTAO CREDITO:1.000,50|CARTAO DEBITO:20,00|");
    exec("UPDATE VENDAS_FPG SET FEZ_TEF = 'S' WHERE ID_FORMA = 2");
    EXPECT_EQ(f.TotalTEF(50).toString(), "1000.50");
    EXPECT_TRUE(f.linhasTEF(50).isEmpty());
}

// A TEF client that approves or refuses and records what it was asked.
class TefFalso : public ClienteTEF {
public:
    explicit TefFalso(Conexao& banco) : m_banco(banco) {}
    void ConfigurarTEF(const TerminalTEF&) override { chamadas << "configurar"; }
    void AtivarTEF(int g) override { chamadas << "ativar" + QString::number(g); }
    void VerificarTestePayGo() override {}
    void StatusPagamento() override {}
    bool AdicionarPagamento(const QString& op, Currency valor, Currency cartao, Currency pago,
                            int linha) override {
        chamadas << op + ":" + valor.toString() + "/" + cartao.toString() + "/" + pago.toString();
        if (!aprova)
            return false;
        m_banco.executar(QStringLiteral("UPDATE VENDAS_FPG SET FEZ_TEF = 'S' WHERE CODIGO = :C"),
                         {{QStringLiteral(":C"), linha}});
        return true;
    }
    void FinalizarVenda() override { chamadas << "finalizar"; }
    void CancelarVenda() override { chamadas << "cancelar"; }
    QStringList linhasImpressao() const override { return {}; }
    QString SolicitaCPF() override { return {}; }
    void Administrativo(const TerminalTEF&) override {}
    bool aprova = true;
    QStringList chamadas;

private:
    Conexao& m_banco;
};

TEST_F(FechaVendaTest, TefCobraCadaCartaoETransmiteUmaVez) {
    exec("UPDATE FORMA_PAGAMENTO SET USA_TEF = 'S' WHERE CODIGO IN (2, 3)");
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    pagar(f, {{2, "60"}, {3, "30"}});
    const TerminalTEF terminal = TerminalTEF::daLinha({{"TEF_GERENCIADOR", 2}});
    struct Caso {
        const char* nome;
        bool aprova, transmissaoFalha;
        const char* fim; // the calls after the payments
        bool transmitiu;
    };
    const Caso casos[] = {
        {"aprovado", true, false, "transmitir finalizar", true},
        {"recusado", false, false, "", false},
        // the receipt was not issued: the charges are undone, never confirmed
        {"transmissão falha", true, true, "transmitir cancelar", true},
    };
    for (const Caso& c : casos) {
        exec("UPDATE VENDAS_FPG SET FEZ_TEF = 'N' WHERE VENDAS_MASTER = 50");
        TefFalso tef(conexao());
        tef.aprova = c.aprova;
        ResultadoTEF r;
        const auto transmitir = [&] {
            tef.chamadas << "transmitir";
            if (c.transmissaoFalha)
                throw Erro("Rejeição: 999");
        };
        try {
            r = ChamaTEF(f, tef, 50, terminal, transmitir, [&] { tef.FinalizarVenda(); });
            EXPECT_FALSE(c.transmissaoFalha) << c.nome;
        } catch (const Erro& e) {
            EXPECT_TRUE(c.transmissaoFalha) << c.nome;
            EXPECT_EQ(e.mensagem(), "Rejeição: 999");
        }
        EXPECT_EQ(tef.chamadas.mid(0, 4).join(' '),
                  c.aprova ? "configurar ativar2 03:60.00/90.00/0.00 04:30.00/90.00/60.00"
                           : "configurar ativar2 03:60.00/90.00/0.00 04:30.00/90.00/0.00")
            << c.nome;
        EXPECT_EQ(tef.chamadas.mid(4).join(' '), c.fim) << c.nome;
        if (!c.transmissaoFalha) {
            EXPECT_EQ(r.aprovado, c.aprova) << c.nome;
        }
    }
    // everything already paid by TEF: nothing is charged and the sale goes on
    exec("UPDATE VENDAS_FPG SET FEZ_TEF = 'S' WHERE VENDAS_MASTER = 50 AND VALOR > 0");
    TefFalso tef(conexao());
    const ResultadoTEF r = ChamaTEF(f, tef, 50, terminal, {}, [] {});
    EXPECT_TRUE(r.aprovado);
    EXPECT_FALSE(r.transmitiu);
    EXPECT_TRUE(tef.chamadas.isEmpty());
}

// The reads of the payment window start no transaction of their own (the engine writes pages at each
// transaction's end), and each sees what another terminal committed just before it.
TEST_F(ChecagemTest, LeiturasDoFechamentoForaDeTransacaoVeemOUltimoGravado) {
    exec("UPDATE EMPRESA SET CHECA_LIMITE = 'S', PRAZO_MAXIMO = 30");
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    pagar(f, {{1, "40"}, {3, "20"}, {4, "20"}, {6, "10"}});
    f.lancarFechamento(50, {}, false);
    const auto ler = [&] {
        QStringList r;
        r << QString::number(f.configuracao().pagamentoDinheiro) << QString::number(f.formasPDV().size())
          << QString::number(f.tabelas().size()) << QString::number(f.clientes().size())
          << QString::number(f.contasDeposito().size()) << f.lerVenda(50)->total.toString()
          << QString::number(f.linhas(50).size()) << f.somas(50).total.toString()
          << QString::number(f.pendencias(50).size()) << f.SomaCartao(50).toString()
          << f.TotalCartaoTEF(50).toString() << f.TotalTEF(50).toString()
          << QString::number(f.linhasTEF(50).size()) << f.Parcelas(50);
        f.ValidaCPF_CNPJ(50);
        r << QString::number(f.ChecaFaturas(50, checagem)) << QString::number(f.ChecaNotinhas(50, checagem))
          << QString::number(f.ChecaLimite(50, checagem));
        f.ChecaLancamento(50);
        return r.join(' ').toStdString();
    };
    ler(); // the connection's reading transaction is started once, at its first read
    const qint64 antes = escalar("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE").toLongLong();
    EXPECT_EQ(ler(), "1 7 0 1 0 90.00 4 90.00 1 20.00 0.00 0.00 0 "
                     "|Dinheiro:40,00|CARTAO DEBITO:20,00|A PRAZO:20,00|NOTINHA:10,00| 1 1 1");
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(" | ").toStdString();
    EXPECT_EQ(escalar("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE").toLongLong(), antes + 1)
        << "só a transação desta última leitura";

    Conexao outra(QStringLiteral("OutroTerminal"));
    outra.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
    outra.conectar();
    outra.executar(QStringLiteral("UPDATE EMPRESA SET PAGAMENTO_DINHEIRO = 'N'"));
    outra.executar(QStringLiteral("UPDATE VENDAS_FPG SET VALOR = 45 WHERE ID_FORMA = 1"));
    EXPECT_FALSE(f.configuracao().pagamentoDinheiro);
    EXPECT_EQ(f.somas(50).dinheiro.toString(), "45.00");
    EXPECT_EQ(f.Parcelas(50), "|Dinheiro:45,00|CARTAO DEBITO:20,00|A PRAZO:20,00|NOTINHA:10,00|");
}

// Concluir's first write: the amount typed on the current line and the sale row together; an amount a card
// transaction refuses on its line is told, and the sale row is saved all the same.
TEST_F(FechaVendaTest, ConclusaoGravaOValorDigitadoEAVenda) {
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    pagar(f, {{1, "50"}, {3, "40"}});
    exec("UPDATE VENDAS_FPG SET FEZ_TEF = 'S' WHERE ID_FORMA = 3");
    const auto linhaDa = [&](int forma) {
        for (const LinhaPagamento& l : f.linhas(50))
            if (l.forma == forma)
                return l.codigo;
        return 0;
    };
    struct Caso {
        const char* nome;
        int forma; // 0: nothing typed
        const char* valor;
        const char* recusa;
        const char* linhas; // cash and debit amounts after it
    };
    const Caso casos[] = {
        {"dinheiro digitado", 1, "55", "", "55.00 40.00"},
        {"nada digitado", 0, "", "", "55.00 40.00"},
        {"cartão já cobrado", 3, "35",
         "Esta forma de pagamento já foi cobrada no cartão pelo TEF: o valor não pode ser alterado.",
         "55.00 40.00"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        std::optional<VendaFechamento> v = f.lerVenda(50);
        v->observacoes = QStringLiteral("observação %1").arg(++n);
        const std::optional<ValorLinha> digitado =
            c.forma ? std::optional<ValorLinha>(ValorLinha{linhaDa(c.forma), m(c.valor)}) : std::nullopt;
        EXPECT_EQ(f.gravarConclusao(*v, digitado), c.recusa) << c.nome;
        EXPECT_FALSE(conexao().emTransacao()) << c.nome;
        EXPECT_EQ(texto("SELECT OBSERVACOES FROM VENDAS_MASTER WHERE CODIGO = 50"),
                  QStringLiteral("observação %1").arg(n))
            << c.nome;
        EXPECT_EQ(texto("SELECT LIST(VALOR, ' ') FROM (SELECT VALOR FROM VENDAS_FPG WHERE ID_FORMA IN (1, 3) "
                        "ORDER BY ID_FORMA)"),
                  c.linhas)
            << c.nome;
    }
}

// The register that finishes at once posts and finishes in one transaction: when the finishing fails,
// nothing of the posting stays either, and the sale is open as before.
TEST_F(FechaVendaTest, ConcluirEFinalizarJuntosOuNada) {
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    pagar(f, {{1, "30"}, {3, "20"}, {4, "40"}});
    const Turno turno{7, 12, 3};
    exec("CREATE EXCEPTION MOVIMENTO_RECUSADO 'Movimento recusado'");
    exec("CREATE TRIGGER MOVIMENTO_RECUSADO FOR CONTAS_MOVIMENTO BEFORE INSERT AS BEGIN EXCEPTION "
         "MOVIMENTO_RECUSADO; END");
    const auto estado = [&] {
        return texto("SELECT SITUACAO || '|' || COALESCE(DINHEIRO, 0) FROM VENDAS_MASTER WHERE CODIGO = 50") +
               "|" + texto("SELECT COUNT(*) FROM CRECEBER") + "|" + texto("SELECT COUNT(*) FROM CAIXA") +
               "|" + texto("SELECT COUNT(*) FROM VENDAS_FPG WHERE SITUACAO = 'F'") + "|" +
               texto("SELECT COUNT(*) FROM CONTAS_MOVIMENTO");
    };
    EXPECT_THROW(f.concluir(50, {}, false, turno), Erro);
    EXPECT_FALSE(conexao().emTransacao());
    EXPECT_EQ(estado(), "X|0.00|0|0|0|0");

    // without a finishing, only the posting
    const VendaFechamento lancada = f.concluir(50, {}, false);
    EXPECT_EQ(lancada.situacao + "|" + lancada.dinheiro.toString() + "|" + lancada.troco.toString(),
              "X|30.00|0.00");
    EXPECT_EQ(estado(), "X|30.00|3|1|3|0");

    exec("DROP TRIGGER MOVIMENTO_RECUSADO");
    const VendaFechamento fechada = f.concluir(50, {}, false, turno);
    EXPECT_EQ(fechada.situacao, "F");
    EXPECT_EQ(estado(), "F|30.00|3|2|3|1") << "o dinheiro do caixa entra ao finalizar";
}

// The closing killed at each point between its steps by the process doing it: what is left is a closed sale
// or an open one, never half of either. Posted and finished in one call (the register that finishes at once),
// a kill before the end leaves the sale exactly as it was before the closing.
TEST_F(FechaVendaTest, FechamentoInterrompidoNuncaFicaPelaMetade) {
    FechaVenda f(conexao(), sessao);
    // cash with change, a debit card to the cash book, instalments and a customer slip
    const auto preparar = [&] {
        // reopened first: the payment window never reverses a finished sale's money
        exec("UPDATE VENDAS_MASTER SET SITUACAO = 'X' WHERE CODIGO = 50");
        f.EstornaFinanceiro(50);
        exec("DELETE FROM CONTAS_MOVIMENTO");
        f.CadastraFPG(50);
        pagar(f, {{1, "25"}, {3, "10"}, {4, "40"}, {6, "20"}});
    };
    const auto reabrir = [&] {
        conexao().desconectar();
        conexao().conectar();
    };
    const QMap<int, QString> estoque{{1, this->estoque(1)}};

    for (const bool junto : {false, true}) {
        const std::string modo = junto ? "numa chamada" : "em duas";
        preparar();
        const RetratoVenda aberta = retratarVenda(conexao(), 50);
        const ExecucaoFilho inteiro = fecharEmFilho(caminhoBanco(), 50, {}, 7, 12, {}, 0, junto);
        ASSERT_FALSE(inteiro.morto) << modo;
        ASSERT_EQ(inteiro.codigoSaida, 0) << modo << ": " << inteiro.saida.toStdString();
        reabrir();
        const RetratoVenda fechada = retratarVenda(conexao(), 50);
        // dinheiro 1: finished at the register, the cash the sale kept reaches the cash book
        ASSERT_EQ(fechada.texto().toStdString(),
                  "situação F, movimentos 1, dinheiro 1, receber 3, ficha 1, caixa 1, linhas 4 (4 F, 0 "
                  "zeradas), estoque 1:10.000000")
            << "o fechamento sem interrupção, " << modo;

        for (const QString& ponto : PontosFechamento) {
            const std::string onde = ponto.toStdString() + ", " + modo;
            preparar();
            const ExecucaoFilho e = fecharEmFilho(caminhoBanco(), 50, ponto, 7, 12, {}, 0, junto);
            EXPECT_TRUE(e.morto) << onde << ": " << e.saida.toStdString();
            reabrir();
            const RetratoVenda r = retratarVenda(conexao(), 50);
            EXPECT_EQ(metadeDoFechamento(r, fechada, estoque).toStdString(), "") << onde;
            EXPECT_EQ(r.situacao, ponto == "finalizada" ? "F" : "X") << onde;
            if (junto && ponto != "finalizada") {
                EXPECT_EQ(r.texto().toStdString(), aberta.texto().toStdString()) << onde;
            }
        }
    }
}

} // namespace
} // namespace ortaga::test

namespace ortaga::test {
namespace {

// The day of the example: opening 100, supply 50, withdrawal 30, a sale of 20,00 cash + 31,80 debit, closing.
// The register summary holds 140,00 in cash and the closing takes them out of the general cash account, so
// the sale's cash must have reached that account: the cash book ends at 0, not at -20.
TEST_F(FechaVendaTest, CaixaDoDiaFechaComLivroCaixaEResumoDeAcordo) {
    exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (14, 'ABERTURA DE CAIXA', 'C')");
    exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (5, 'SUPRIMENTO', 'C')");
    exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (6, 'SANGRIA', 'D')");
    exec("UPDATE EMPRESA SET ID_PLANO_ABERTURA = 14");
    exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (1, 'CAIXA GERAL', 'X', 'S')");
    exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (7, 'CAIXA 01', 'S', 'S')");
    exec("UPDATE FORMA_PAGAMENTO SET GERACR = 'X' WHERE CODIGO = 3"); // the debit card as a new shop has it
    exec("DELETE FROM VENDAS_DETALHE WHERE CODIGO = 3");
    exec("UPDATE VENDAS_DETALHE SET VALOR_ITEM = 20 WHERE CODIGO = 1");
    exec("UPDATE VENDAS_DETALHE SET VALOR_ITEM = 31.80 WHERE CODIGO = 2");
    exec("UPDATE VENDAS_MASTER SET SUBTOTAL = 51.80, DESCONTO = 0, TOTAL = 51.80 WHERE CODIGO = 50");
    auto saldoLivro = [&] {
        return texto("SELECT COALESCE(SUM(ENTRADA - SAIDA), 0) || '' FROM CAIXA WHERE FKCONTA = 1");
    };

    Caixas caixas(conexao());
    const ResultadoAbertura aberto = caixas.abrirCaixa(7, 3, 1, m("100"));
    ASSERT_EQ(aberto.situacao, ResultadoAbertura::Situacao::Aberto);
    const int lote = aberto.caixa.lote;
    ASSERT_FALSE(caixas.lancarMovimento(aberto.caixa, 3, 1, {true, "TROCO", 5, false, m("50")}));
    ASSERT_FALSE(caixas.lancarMovimento(aberto.caixa, 3, 1, {false, "BANCO", 6, false, m("30")}));
    EXPECT_EQ(saldoLivro(), "120.00");

    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    pagar(f, {{1, "20"}, {3, "31.80"}});
    f.lancarFechamento(50, {}, false);
    f.finalizar(50, "N", {7, lote, 3});
    f.finalizar(50, "N", {7, lote, 3}); // finished twice: the cash enters once
    EXPECT_EQ(
        linhasSql("SELECT TIPO_MOVIMENTO, ENTRADA || '', FKCONTA, FKPLANO, FPG, FKVENDA, HISTORICO FROM "
                  "CAIXA WHERE FKVENDA = 50"),
        QStringList({"DP|20.00|1|2|1|50|VENDA Nº50 DINHEIRO"}));
    EXPECT_EQ(saldoLivro(), "140.00");

    ResumosCaixa resumo(conexao());
    resumo.ExecutaSql(3, lote, 7, 1);
    EXPECT_EQ(resumo.Dinheiro(3, lote), m("140"));
    EXPECT_TRUE(resumo.Finaliza({lote, 3, 7, 1, m("140")}));
    EXPECT_EQ(saldoLivro(), "0.00") << "a sobra de -20,00 vinha do dinheiro da venda fora do livro";

    // Cancelled afterwards, the sale takes its cash back out of the books with its other money.
    exec("UPDATE PRODUTO SET QTD_ATUAL = 10");
    Vendas(conexao()).CancelaVenda(50, sessao);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CAIXA WHERE FKVENDA = 50").toInt(), 0);
}

// Cash and a deposit share kind "DP" and history "VENDA Nº50 DINHEIRO": finishing at an open register, once
// or twice, replaces the cash row of the general account and never the deposit of the bank account.
TEST_F(FechaVendaTest, DinheiroDoCaixaNaoApagaODepositoDaMesmaVenda) {
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    pagar(f, {{1, "20"}, {5, "70"}});
    f.lancarFechamento(50, {}, false);
    const QString sql = "SELECT TIPO_MOVIMENTO, ENTRADA || '', FKCONTA, FKPLANO, FPG, HISTORICO FROM CAIXA "
                        "WHERE FKVENDA = 50 ORDER BY FKCONTA";
    ASSERT_EQ(linhasSql(sql), QStringList({"DP|70.00|6|2|5|VENDA Nº50 DINHEIRO"}));
    for (int vez = 1; vez <= 2; ++vez) {
        f.finalizar(50, "N", {7, 12, 3});
        EXPECT_EQ(linhasSql(sql).join(" ; "),
                  "DP|20.00|1|2|1|VENDA Nº50 DINHEIRO ; DP|70.00|6|2|5|VENDA Nº50 DINHEIRO")
            << "finalizada " << vez << "x";
    }
}

// A finished sale is read-only here: opening its payment again, leaving that window or posting again neither
// deletes its payments nor reverses its money.
TEST_F(FechaVendaTest, VendaFinalizadaNaoPerdeSeuDinheiro) {
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    pagar(f, {{4, "90"}});
    f.lancarFechamento(50, {}, false);
    f.finalizar(50, "N", {7, 12, 3});
    const auto dinheiro = [&] {
        return texto("SELECT (SELECT COUNT(*) FROM VENDAS_FPG WHERE VENDAS_MASTER = 50) || '|' || (SELECT "
                     "COUNT(*) FROM CRECEBER WHERE FK_VENDA = 50) || '|' || (SELECT COUNT(*) FROM "
                     "CONTAS_MOVIMENTO WHERE FKVENDA = 50) FROM RDB$DATABASE");
    };
    const QString antes = dinheiro();
    EXPECT_EQ(antes, "1|3|1");
    EXPECT_THROW(Vendas(conexao()).limparPagamentos(50, true), Erro) << "F7 de novo";
    EXPECT_THROW(f.CadastraFPG(50), Erro);
    EXPECT_THROW(f.lancarFechamento(50, {}, false), Erro);
    f.EstornaFinanceiro(50); // Esc + "Sim" in the payment window
    EXPECT_EQ(dinheiro(), antes);
    EXPECT_EQ(campo(50, "SITUACAO"), "F");
}

// Money already received is never deleted by a reversal, whoever asks for it.
TEST_F(FechaVendaTest, EstornoNuncaApagaDinheiroRecebido) {
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    pagar(f, {{4, "90"}});
    f.lancarFechamento(50, {}, false);
    exec("UPDATE CRECEBER SET VRECEBIDO = 10 WHERE DOC = '50/1'");
    try {
        financeiro::Financeiro(conexao()).EstornaFinanceiro(50);
        ADD_FAILURE() << "apagou parcelas recebidas";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), financeiro::ParcelasRecebidas);
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER WHERE FK_VENDA = 50").toInt(), 3);
}

// Instalments below 0,01 are refused: 0,01 in three gave 0,01/0,00/0,00.
TEST_F(FechaVendaTest, ParcelaAbaixoDeUmCentavoRecusada) {
    EXPECT_EQ(recusaGerarParcelas(3, 30, m("0.01")), MensagemParcelaMinima);
    EXPECT_EQ(recusaGerarParcelas(3, 30, m("0.03")), "");
    EXPECT_EQ(recusaGerarParcelas(0, 30, m("0.01")), "Digite o número de parcelas ");
    exec("UPDATE VENDAS_DETALHE SET VALOR_ITEM = 0.01 WHERE CODIGO = 1");
    exec("DELETE FROM VENDAS_DETALHE WHERE CODIGO > 1");
    exec("UPDATE VENDAS_MASTER SET SUBTOTAL = 0.01, DESCONTO = 0, TOTAL = 0.01 WHERE CODIGO = 50");
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    pagar(f, {{4, "0.01"}});
    try {
        f.lancarFechamento(50, {}, false);
        ADD_FAILURE() << "parcelas de 0,00";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), MensagemParcelaMinima);
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER").toInt(), 0);
}

} // namespace
} // namespace ortaga::test

namespace ortaga::test {
namespace {

QString linhasDoPagamento(const PagamentoVenda& p) {
    QStringList r;
    for (const LinhaPagamento& l : p.linhas)
        r << QString::number(l.forma) + ":" + l.valor.toString();
    return r.join(' ');
}

// The payment window keeps the typed amounts in memory: opening and typing write nothing, and Concluir leaves
// what other terminals see exactly as the stored lines did (the same sale closed both ways).
TEST_F(FechaVendaTest, PagamentoDigitadoSoSeGravaAoConcluirEGravaOMesmoQueAsLinhas) {
    const Turno turno{7, 12, 3};
    // sale 50 as before: lines made, amounts saved on them, the closing
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    pagar(f, {{1, "40"}, {3, "20"}, {4, "40"}});
    f.concluir(50, {}, false, turno);

    copiaDaVenda50(51, 11);
    FechaVenda g(conexao(), sessao);
    PagamentoVenda p = g.abrirPagamento(51, g.configuracao());
    EXPECT_EQ(linhasDoPagamento(p), "1:90.00 2:0.00 3:0.00 4:0.00 5:0.00 6:0.00 7:0.00")
        << "uma linha por forma, o total no dinheiro";
    for (int i = 0; i < p.linhas.size(); ++i) {
        const int forma = p.linhas[i].forma;
        p.definirValor(i, m(forma == 1 ? "40" : forma == 3 ? "20" : forma == 4 ? "40" : "0"));
    }
    EXPECT_THROW(p.definirValor(1, m("-1")), Erro);
    EXPECT_EQ(p.somas().total.toString(), "100.00");
    EXPECT_EQ(contar("VENDAS_FPG WHERE VENDAS_MASTER = 51"), 0) << "digitar não grava";
    EXPECT_FALSE(conexao().emTransacao());

    const VendaFechamento fechada = g.concluir(p, {}, false, turno);
    EXPECT_EQ(fechada.situacao + "|" + fechada.troco.toString(), "F|10.00");
    const QStringList antes = fechamentoGravado(50);
    // the sale, its three lines and three items, three instalments, the debit and the cash in the cash book,
    // the movement; each list ends with "--"
    EXPECT_EQ(antes.size(), 1 + 3 + 3 + 3 + 2 + 1 + 7) << antes.join('\n').toStdString();
    EXPECT_EQ(fechamentoGravado(51), antes);
    EXPECT_EQ(linhasDoPagamento(p), "1:40.00 3:20.00 4:40.00") << "o pagamento passa a ser o gravado";
}

// The payment window's closing stores its lines already finished (the change on the first cash line) and
// takes what it wrote instead of reading it back; it leaves the same rows as the closing of the stored lines,
// for every kind of posting, finished at the register at once or later.
TEST_F(FechaVendaTest, ConcluirOPagamentoGravaOMesmoQueAsLinhasGravadas) {
    struct Caso {
        const char* nome;
        std::map<int, const char*> valores; // by method
        bool noTurno;
    };
    const Caso casos[] = {
        {"dinheiro com troco, crédito em três e débito", {{1, "30"}, {2, "50"}, {3, "20"}}, true},
        {"o mesmo sem finalizar no caixa", {{1, "30"}, {2, "50"}, {3, "20"}}, false},
        {"depósito, notinha e troca", {{5, "30"}, {6, "30"}, {7, "30"}}, true},
        {"só dinheiro, sem troco", {{1, "90"}}, true},
        {"troca com troco no dinheiro", {{7, "50"}, {1, "50"}}, true},
    };
    const Turno turno{7, 12, 3};
    int venda = 60, item = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::optional<Turno> noTurno = c.noTurno ? std::optional<Turno>(turno) : std::nullopt;
        const int linhas = venda++, pagamento = venda++;
        copiaDaVenda50(linhas, item);
        copiaDaVenda50(pagamento, item + 3);
        item += 6;
        // An exchange total left by the sale screen is kept unless a line of exchange sets it.
        exec("UPDATE VENDAS_MASTER SET TOTAL_TROCA = 5 WHERE CODIGO IN (:A, :B)",
             {{":A", linhas}, {":B", pagamento}});
        FechaVenda f(conexao(), sessao);
        f.CadastraFPG(linhas);
        for (const LinhaPagamento& l : f.linhas(linhas))
            f.gravarValor(l.codigo, c.valores.count(l.forma) ? m(c.valores.at(l.forma)) : Currency());
        f.concluir(linhas, {}, false, noTurno);

        FechaVenda g(conexao(), sessao);
        PagamentoVenda p = g.abrirPagamento(pagamento, g.configuracao());
        for (int i = 0; i < p.linhas.size(); ++i)
            p.definirValor(i, c.valores.count(p.linhas[i].forma) ? m(c.valores.at(p.linhas[i].forma))
                                                                 : Currency());
        const VendaFechamento fechada = g.concluir(p, {}, false, noTurno);
        EXPECT_EQ(fechamentoGravado(pagamento), fechamentoGravado(linhas))
            << fechamentoGravado(pagamento).join('\n').toStdString();
        EXPECT_EQ(fechada.situacao, c.noTurno ? "F" : "X");
    }
    EXPECT_FALSE(conexao().emTransacao());
}

// The closing's rows take their keys from the connection's blocks of keys without reading the tables. A row
// another program wrote meanwhile on the next key of a block (without the key service) does not stop the next
// closing: its row takes another key, and the closing stores the same as before.
TEST_F(FechaVendaTest, ChaveDoBlocoTomadaPorOutroProgramaNaoImpedeOFechamento) {
    const Turno turno{7, 12, 3};
    const auto fechar = [&](int venda) {
        FechaVenda f(conexao(), sessao);
        PagamentoVenda p = f.abrirPagamento(venda, f.configuracao());
        for (int i = 0; i < p.linhas.size(); ++i) {
            const int forma = p.linhas[i].forma;
            p.definirValor(i, m(forma == 1 ? "40" : forma == 3 ? "20" : forma == 4 ? "40" : "0"));
        }
        f.concluir(p, {}, false, turno);
    };
    fechar(50);
    const QStringList antes = fechamentoGravado(50);
    const char* const porFora[] = {
        "INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR, TIPO) SELECT MAX(CODIGO) + 1, 999, "
        "1, "
        "1, 'D' FROM VENDAS_FPG",
        "INSERT INTO CAIXA (CODIGO, EMPRESA, HISTORICO, ENTRADA) SELECT MAX(CODIGO) + 1, 1, 'POR FORA', 1 "
        "FROM "
        "CAIXA",
        "INSERT INTO CRECEBER (CODIGO, VALOR, HISTORICO) SELECT MAX(CODIGO) + 1, 1, 'POR FORA' FROM CRECEBER",
        "INSERT INTO CONTAS_MOVIMENTO (CODIGO, HISTORICO) SELECT MAX(CODIGO) + 1, 'POR FORA' FROM "
        "CONTAS_MOVIMENTO"};
    for (const char* sql : porFora)
        exec(sql);

    copiaDaVenda50(51, 11);
    fechar(51);
    EXPECT_EQ(fechamentoGravado(51), antes);
    EXPECT_EQ(contar("CAIXA WHERE HISTORICO = 'POR FORA'") + contar("CRECEBER WHERE HISTORICO = 'POR FORA'") +
                  contar("CONTAS_MOVIMENTO WHERE HISTORICO = 'POR FORA'") +
                  contar("VENDAS_FPG WHERE VENDAS_MASTER = 999"),
              4);
    EXPECT_FALSE(conexao().emTransacao());
}

// A line charged by TEF is the stored one: the payment keeps it with its code and amount, another amount on
// it is refused, and Concluir neither writes it again nor gives its method a second line.
TEST_F(FechaVendaTest, LinhaCobradaPeloTefFicaComoFoiCobrada) {
    FechaVenda f(conexao(), sessao);
    f.CadastraFPG(50);
    exec("UPDATE VENDAS_FPG SET VALOR = 30, FEZ_TEF = 'S', NSU = '123' WHERE VENDAS_MASTER = 50 AND ID_FORMA "
         "= 2");
    const QString cobrada = texto("SELECT CODIGO FROM VENDAS_FPG WHERE VENDAS_MASTER = 50 AND ID_FORMA = 2");
    PagamentoVenda p = f.abrirPagamento(50, f.configuracao());
    EXPECT_EQ(linhasDoPagamento(p), "2:30.00 1:0.00 3:0.00 4:0.00 5:0.00 6:0.00 7:0.00");
    EXPECT_THROW(p.definirValor(0, m("40")), Erro);
    EXPECT_NO_THROW(p.definirValor(0, m("30")));
    p.definirValor(1, m("60"));
    f.concluir(p, {}, false);
    EXPECT_EQ(
        linhasSql("SELECT ID_FORMA, CODIGO, VALOR, FEZ_TEF, NSU FROM VENDAS_FPG WHERE VENDAS_MASTER = 50 "
                  "ORDER BY ID_FORMA"),
        QStringList({"1|" + texto("SELECT CODIGO FROM VENDAS_FPG WHERE ID_FORMA = 1") + "|60|N|",
                     "2|" + cobrada + "|30|S|123"}));
}

// Two terminals conclude their sales at the same moment (one still inside its write when the other starts):
// both are closed whole, each with its own lines, money and movement.
TEST_F(FechaVendaTest, DoisTerminaisConcluemAoMesmoTempo) {
    copiaDaVenda50(51, 11);
    const Turno turno{7, 12, 3};
    const auto conectar = [&](Conexao& c) {
        c.configurar(QString(), caminhoBanco(), QStringLiteral("SYSDBA"), QStringLiteral("x"));
        c.conectar();
    };
    Conexao a(QStringLiteral("TerminalA"));
    conectar(a);
    FechaVenda fa(a, sessao);
    PagamentoVenda pa = fa.abrirPagamento(50, fa.configuracao());
    std::optional<Transacao> emCurso;
    emCurso.emplace(a);
    fa.concluir(pa, {}, false, turno);
    QString erroB;
    std::thread b([&] {
        try {
            Conexao c(QStringLiteral("TerminalB"));
            conectar(c);
            {
                FechaVenda fb(c, sessao);
                PagamentoVenda pb = fb.abrirPagamento(51, fb.configuracao());
                pb.definirValor(0, m("100"));
                fb.concluir(pb, {}, false, turno);
            }
            c.desconectar();
        } catch (const Erro& e) {
            erroB = e.mensagem();
        }
    });
    emCurso->commit();
    emCurso.reset();
    b.join();
    a.desconectar();
    EXPECT_EQ(erroB, "");
    for (const auto& [venda, esperado] :
         {std::pair{50, "F|0.00|1F90.00|1|1"}, std::pair{51, "F|10.00|1F90.00|1|1"}})
        EXPECT_EQ(
            texto("SELECT SITUACAO || '|' || TROCO FROM VENDAS_MASTER WHERE CODIGO = :V", {{":V", venda}}) +
                "|" +
                texto("SELECT LIST(ID_FORMA || SITUACAO || TOTAL) FROM VENDAS_FPG WHERE VENDAS_MASTER = :V",
                      {{":V", venda}}) +
                "|" +
                QString::number(contar(QStringLiteral("CONTAS_MOVIMENTO WHERE FKVENDA = %1").arg(venda))) +
                "|" +
                QString::number(
                    contar(QStringLiteral("CAIXA WHERE FKVENDA = %1 AND TIPO_MOVIMENTO = 'DP'").arg(venda))),
            esperado)
            << venda;
}

// A closing step that finds nothing to write ends its scope confirmed: the caller's transaction goes on and
// its commit keeps what it wrote.
TEST_F(FechaVendaTest, MovimentoDeVendaAbertaNaoDesfazATransacaoDoChamador) {
    FechaVenda f(conexao(), sessao);
    Transacao t(conexao());
    exec("UPDATE VENDAS_MASTER SET OBSERVACOES = 'GUARDADA' WHERE CODIGO = 50");
    f.LancaContaMovimento(50, {7, 12, 3});
    EXPECT_TRUE(conexao().emTransacao());
    EXPECT_NO_THROW(t.commit());
    EXPECT_EQ(texto("SELECT OBSERVACOES FROM VENDAS_MASTER WHERE CODIGO = 50"), "GUARDADA");
    EXPECT_EQ(contar("CONTAS_MOVIMENTO"), 0);
}

} // namespace
} // namespace ortaga::test
