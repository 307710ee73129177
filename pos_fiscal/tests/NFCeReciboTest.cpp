/*
 * Follows a stored sale on its way to an NFC-e: construir makes the record, lerDadosNFCe reads it
 * into a DadosNFCe, and preencherNFCe fills a TNFe from that. The PreencherNFCe tests skip the
 * database, changing a few fields of umItem or setting up a DANFE by hand and checking the
 * outcome. The ReciboTest ones insert rows first and so cover the reading as well. The last test
 * takes the road to its end through GerarNFCe, signing, schema validation and an outside check of
 * the signature. A fixed time and fixed installation data keep the results repeatable, which the
 * golden XML needs.
 */
#include "NFCeRecibo.h"
#include "OrtaNFeDANFCeFortesA4.h"
#include "OrtaNFeDANFeESCPOS.h"
#include "OrtaNFeNotasFiscais.h"
#include "PosFiscalTesteComum.h"
#include "ReciboTeste.h"
#include "ServidorHttps.h"
#include "TestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace ortaga;
using namespace ortaga::pos_fiscal;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace ortaga::test {
namespace {

// Compares the document, indented one element a line, with data/<nome>; ORTAGA_GRAVAR_GOLDEN=1 writes the
// file instead (then read the diff).
void conferirGolden(const QString& xml, const char* nome) {
    // The bytes are held in a variable because the parser reads through a bare pointer, which a
    // temporary would leave dangling.
    const QByteArray bytes = xml.toUtf8();
    // Dropping blank nodes lets the dump below indent the tree afresh, so layout between elements
    // does not count as a difference. XML_PARSE_NONET keeps the parser off the network.
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "nfce.xml", "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    // A failed ASSERT leaves this function only; the calling test is marked as failed but carries
    // on.
    ASSERT_NE(doc, nullptr) << xml.toStdString();
    xmlChar* out = nullptr;
    int tamanho = 0;
    xmlDocDumpFormatMemoryEnc(doc, &out, &tamanho, "UTF-8", 1);
    // The QByteArray copies the buffer, so both the buffer and the document can be freed before
    // the early returns that follow.
    const QByteArray obtido(reinterpret_cast<const char*>(out), tamanho);
    xmlFree(out);
    xmlFreeDoc(doc);
    QFile f(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/") + QLatin1String(nome));
    // In this mode nothing is compared, so the run passes whatever the XML holds.
    if (qEnvironmentVariable("ORTAGA_GRAVAR_GOLDEN") == QLatin1String("1")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(obtido);
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    EXPECT_EQ(obtido.toStdString(), f.readAll().toStdString()) << nome;
}

// The offset is given in seconds east of UTC, -10800 for three hours behind. Passing the time in,
// instead of reading the clock, lets the tests compare dhCont and the golden XML exactly.
const QDateTime Agora(QDate(2026, 12, 1), QTime(10, 0), QTimeZone(-3 * 3600));

// The version and site end up in infCpl, where the DF test compares the whole text, so a change
// here changes that expectation too.
InstalacaoNFCe instalacao() {
    InstalacaoNFCe i;
    i.respTecCnpj = QStringLiteral("11222333000181");
    i.respTecContato = QStringLiteral("Suporte Ortaga");
    i.respTecEmail = QStringLiteral("suporte@ortaga.com.br");
    i.respTecFone = QStringLiteral("11999998888");
    i.versao = QStringLiteral("1.0.1");
    i.site = QStringLiteral("https://ortaga.com.br");
    return i;
}

// A receipt of one taxed item of 100.00 in São Paulo.
DadosNFCe umItem() {
    // The amounts agree with one another: 1 x 100 is 100, ICMS of 18 % on it is 18, and one cash
    // payment covers the total. A test that changes one of them leaves the others as they are
    // unless it sets them as well.
    DadosNFCe d;
    d.numero = 12;
    d.serie = 1;
    d.cnf = 12345678;
    // Punctuated on purpose of the checks: the delivery test expects the same digits without dots,
    // slash or dash.
    d.empresa.cnpj = QStringLiteral("11.222.333/0001-81");
    d.empresa.ie = QStringLiteral("110.042.490.114");
    d.empresa.razao = QStringLiteral("Mercearia Ortaga Ltda");
    d.empresa.uf = QStringLiteral("SP");
    d.empresa.crt = 3;
    d.empresa.idUf = 35;
    d.empresa.idCidade = 3550308;
    d.empresa.cidade = QStringLiteral("São Paulo");
    ItemNFCe i;
    i.item = 1;
    i.produto = 7;
    i.descricao = QStringLiteral("ARROZ");
    i.ncm = QStringLiteral("10063021");
    i.cfop = QStringLiteral("5102");
    i.unidade = QStringLiteral("UN");
    i.cst = QStringLiteral("000");
    i.qtd = c("1");
    i.preco = c("100");
    i.valorItem = c("100");
    i.total = c("100");
    i.baseIcms = c("100");
    i.aliqIcms = c("18");
    i.valorIcms = c("18");
    d.itens << i;
    d.subtotal = d.total = d.totalVenda = d.dinheiro = c("100");
    d.pagamentos << PagamentoNFCe{QStringLiteral("D"), c("100")};
    d.terminal = QStringLiteral("CAIXA01");
    d.usuario = QStringLiteral("MARIA");
    return d;
}

TEST(PreencherNFCe, EmissionFormSeriesAndExemptedIcms) {
    TNFe n;
    DadosNFCe d = umItem();
    d.serie = 3;
    // In contingency the document has to carry the reason and the time it began, and that time is
    // the one passed in.
    preencherNFCe(n, d, instalacao(), TipoEmissao::Contingencia, Agora);
    EXPECT_EQ(n.Ide.tpEmis, TOrtaTipoEmissao::teOffLine);
    EXPECT_EQ(n.Ide.xJust, QStringLiteral("Problema de conexão com a Internet"));
    EXPECT_EQ(n.Ide.dhCont, Agora);
    EXPECT_EQ(n.Ide.serie, 3) << "the series the number was taken in";
    EXPECT_EQ(n.Ide.nNF, 12);

    // 8.50 exempted at 15 %: 1.50 comes off vNF.
    TNFe m;
    d = umItem();
    // The item's 8.50 is what remains after the exemption: 8.50 / (1 - 0.15) = 10.00, and 15 % of
    // that is 1.50. The receipt's total stays at 100, so vNF is 100.00 - 1.50 = 98.50.
    d.itens[0].codBeneficio = QStringLiteral("SP000001");
    d.itens[0].motivoDesoneracao = 8;
    d.itens[0].total = c("8.50");
    d.empresa.aliquotaInterna = c("15");
    preencherNFCe(m, d, instalacao(), TipoEmissao::Normal, Agora);
    EXPECT_EQ(m.Det[0].Imposto.ICMS.vICMSDeson.toString(2), "1.50");
    EXPECT_EQ(m.Total.ICMSTot.vNF.toString(2), "98.50");
    EXPECT_TRUE(m.InfAdic.infCpl.contains(QStringLiteral("Valor ICMS Desonerado: R$ 1,50 ")));
}

TEST(PreencherNFCe, RefusedReceipts) {
    // A row names a case and holds the change that makes a valid receipt invalid. The name is
    // printed on failure, since the rows share one assertion.
    struct Caso {
        const char* nome;
        std::function<void(DadosNFCe&)> mudar;
    };
    // The elements spell out Caso because a bare braced list of lambdas would give the loop no
    // type to deduce.
    for (const Caso& k : {Caso{"sem itens", [](DadosNFCe& d) { d.itens.clear(); }},
                          Caso{"alíquota de 100%",
                               [](DadosNFCe& d) {
                                   d.itens[0].codBeneficio = QStringLiteral("X");
                                   d.itens[0].motivoDesoneracao = 1;
                                   // The exempted value is divided by 1 minus the rate, and at 100
                                   // % that divisor is 0.
                                   d.empresa.aliquotaInterna = c("100");
                               }},
                          Caso{"motivo fora da lista", [](DadosNFCe& d) {
                                   d.itens[0].codBeneficio = QStringLiteral("X");
                                   d.itens[0].motivoDesoneracao = 14;
                               }}}) {
        TNFe n;
        // Starts again from a valid receipt, so that the refusal comes from this case's change and
        // not from an earlier one.
        DadosNFCe d = umItem();
        k.mudar(d);
        EXPECT_THROW(preencherNFCe(n, d, instalacao(), TipoEmissao::Normal, Agora), Erro) << k.nome;
    }
}

TEST(PreencherNFCe, FcpTextsAndConsumerTexts) {
    TNFe n;
    DadosNFCe d = umItem();
    d.empresa.recolheFcp = true;
    // The value is a percentage: 2 % of the item's base of 100 gives the 2.00 expected in the
    // item's text, in the total and in infAdFisco.
    d.itens[0].fcp = c("2");
    preencherNFCe(n, d, instalacao(), TipoEmissao::Normal, Agora);
    EXPECT_EQ(n.Det[0].infAdProd,
              QStringLiteral(" /  Base FCP=R$ 100,00 /  Perc. FCP=2,00% / Val. FCP=R$ 2,00"));
    EXPECT_EQ(n.Total.ICMSTot.vFCP.toString(2), "2.00");
    EXPECT_EQ(n.InfAdic.infAdFisco, QStringLiteral("Total FCP: R$ 2,00"));

    TNFe df;
    d = umItem();
    d.empresa.uf = QStringLiteral("DF");
    // On a total of 100 the percentages in the text equal the amounts, 12,34 and 5,67.
    d.itens[0].tribFed = c("12.34");
    d.itens[0].tribEst = c("5.67");
    d.fonteIbpt = QStringLiteral("IBPT");
    d.chaveIbpt = QStringLiteral("ABC");
    d.versaoIbpt = QStringLiteral("25.1.A");
    preencherNFCe(df, d, instalacao(), TipoEmissao::Normal, Agora);
    // The whole string is compared, so the order of the parts, the semicolons and the double
    // spaces are fixed as well. The PROCON part comes first.
    EXPECT_EQ(df.InfAdic.infCpl,
              QStringLiteral(
                  "PROCON DF-SCS VENANCIO 2000 BL B-60 SALA 240 TELEFONE: 151;Val.Aprox.Impostos Fed "
                  "R$12,34(12,34%);Val.Aprox.Impostos Est R$5,67(5,67%);Fonte: IBPT ABC 25.1.A;Quibo PDV "
                  "versão: 1.0.1  https://ortaga.com.br;Terminal: CAIXA01  Usuário: MARIA"));

    TNFe rj;
    d = umItem();
    d.empresa.uf = QStringLiteral("RJ");
    // The burden is shown as a share of the total, so a total of 0 must give 0,00% and not a
    // division by zero. The item has no FCP here, which for RJ is stated in infAdFisco.
    d.total = d.totalVenda = Currency();
    preencherNFCe(rj, d, instalacao(), TipoEmissao::Normal, Agora);
    EXPECT_TRUE(rj.InfAdic.infAdFisco.endsWith(QStringLiteral("Não incidência do FECP")));
    EXPECT_TRUE(rj.InfAdic.infCpl.contains(QStringLiteral("Fed R$0,00(0,00%)")))
        << "a total of 0 divides nothing";
}

TEST(PreencherNFCe, PaymentsAndChange) {
    TNFe n;
    DadosNFCe d = umItem();
    // The customer hands over 50 in cash and takes back 10, so cash covers 40 of the 70 and the
    // debit card the other 30.
    d.total = d.totalVenda = c("70");
    d.dinheiro = c("50");
    d.troco = c("10");
    d.pagamentos = {
        {QStringLiteral("D"), c("40")}, {QStringLiteral("e"), c("30")}, {QStringLiteral("O"), c("5")}};
    preencherNFCe(n, d, instalacao(), TipoEmissao::Normal, Agora);
    // The payment of type O is left out, and the lower-case e still counts as a debit card.
    ASSERT_EQ(n.pag.Count(), 2);
    EXPECT_EQ(n.pag[0].tPag, TpcnFormaPagamento::fpDinheiro);
    // Cash goes out as the amount handed over, not as the 40 of the payment row. With the change
    // reported apart, 50 + 30 - 10 comes back to 70.
    EXPECT_EQ(n.pag[0].vPag.toString(2), "50.00");
    EXPECT_EQ(n.pag[1].tPag, TpcnFormaPagamento::fpCartaoDebito);
    EXPECT_EQ(n.pag[1].tpIntegra, TtpIntegra::tiPagNaoIntegrado);
    EXPECT_EQ(n.pag.vTroco.toString(2), "10.00");

    // A receipt below the sale's total is paid in cash by its own total.
    TNFe m;
    // totalVenda stays at 70, so the sale's payments no longer fit a receipt of 60 and a single
    // cash payment takes their place.
    d.total = c("60");
    preencherNFCe(m, d, instalacao(), TipoEmissao::Normal, Agora);
    ASSERT_EQ(m.pag.Count(), 1);
    EXPECT_EQ(m.pag[0].vPag.toString(2), "60.00");
}

TEST(PreencherNFCe, DanfeSettingsFollowTheTerminalsPrinterKind) {
    struct Caso {
        const char* tipo;
        bool rolo;        // the receipt-printer DANFE is current (else the A4 NFC-e)
        bool ajusta;      // taxes and footer set
        bool itensETroco; // item adjustments and change set
    };
    // An empty kind has to behave like 0: nothing is changed, even with the receipt-printer DANFE
    // current.
    for (const Caso& k : {Caso{"2", true, true, true}, Caso{"1", false, true, false},
                          Caso{"0", true, false, false}, Caso{"", true, false, false}}) {
        // Declared before the DANFE objects and so destroyed after them, as one of them is tied to
        // it below.
        TOrtaNFe nfe;
        danfe::TOrtaNFeDANFeESCPOS bobina;
        danfe::TOrtaNFeDANFCeFortesA4 a4;
        danfe::TOrtaNFeDANFCEClass& d = k.rolo ? static_cast<danfe::TOrtaNFeDANFCEClass&>(bobina)
                                               : static_cast<danfe::TOrtaNFeDANFCEClass&>(a4);
        d.SetOrtaNFE(&nfe);
        // The starting values are the opposite of what the adjustment sets, so a setting that was
        // touched can be told from one that was not.
        d.ImprimeTributos = danfe::TpcnTributos::trbNenhum;
        d.ImprimeDescAcrescItem = false;
        d.Sistema = QStringLiteral("crédito");
        TNFe n;
        // A change other than zero is needed, or a DANFE that was left alone could match it by
        // chance.
        n.pag.vTroco = *Currency::parse(QStringLiteral("10"));
        ajustarDanfeNFCe(nfe, QString::fromLatin1(k.tipo), n);
        // Comparing the two truth values tests both directions: the setting must change for the
        // kinds marked true and must stay for the others.
        EXPECT_EQ(d.ImprimeTributos == danfe::TpcnTributos::trbNormal, k.ajusta) << k.tipo;
        EXPECT_EQ(d.Sistema.isEmpty(), k.ajusta) << k.tipo;
        EXPECT_EQ(d.ImprimeDescAcrescItem, k.itensETroco) << k.tipo;
        EXPECT_EQ(d.vTroco == n.pag.vTroco, k.itensETroco) << k.tipo;
    }
}

TEST(PreencherNFCe, DeliveryGoesToTheCustomersState) {
    TNFe n;
    DadosNFCe d = umItem();
    d.tela = QStringLiteral("DELIVERY");
    d.situacaoVenda = QStringLiteral("E");
    // The sale's customer differs from the default one, so this is a known customer with an
    // address to deliver to.
    d.clienteVenda = 5;
    d.clientePadrao = 1;
    d.cliente.razao = QStringLiteral("JOAO");
    // The company of umItem is in SP, so a delivery state of MG can only come from the customer.
    d.cliente.uf = QStringLiteral("MG");
    d.cliente.codmun = 3106200;
    d.cliente.municipio = QStringLiteral("Belo Horizonte");
    d.cpfNota = QStringLiteral("529.982.247-25");
    preencherNFCe(n, d, instalacao(), TipoEmissao::Normal, Agora);
    EXPECT_EQ(n.Ide.indPres, TpcnPresencaComprador::pcEntregaDomicilio);
    EXPECT_EQ(n.Entrega.UF, QStringLiteral("MG"));
    EXPECT_EQ(n.Transp.modFrete, TpcnModalidadeFrete::mfContaDestinatario);
    // The company's own CNPJ, digits only, stands as the carrier of the delivery.
    EXPECT_EQ(n.Transp.Transporta.CNPJCPF, QStringLiteral("11222333000181"));
    // The CPF asked for on the receipt identifies the recipient, also stripped of its punctuation.
    EXPECT_EQ(n.Dest.CNPJCPF, QStringLiteral("52998224725"));
}

// Lei 12.741/2012: the approximate burden takes the national or the imported federal rate by the goods'
// origin, never both. One item per origin code on an NCM whose federal rates are 10 % (national) and 20 %
// (imported), state 18 % and municipal 2 %: the stored record keeps the one federal value, and the NFC-e's
// vTotTrib and its "Fed" text are the sums of the items' single-rate burdens.
TEST_F(ReciboTest, ApproximateTaxesTakeOneFederalRateByTheOrigin) {
    exec("INSERT INTO IBPT (CODIGO, NACIONALFEDERAL, IMPORTADOSFEDERAL, ESTADUAL, MUNICIPAL, FONTE, VERSAO, "
         "CHAVE) VALUES ('10063021', '10.00', '20.00', '18.00', '2.00', 'IBPT', '25.1.A', 'ABC')");
    vendaCom(1, "900");
    // Products 40 to 48 take origins 0 to 8, one item each, so an item's position gives its
    // origin. Nine items of 100 make the sale's 900.
    for (int origem = 0; origem <= 8; ++origem) {
        inserirProduto(40 + origem, "NCM, ORIGEM, CSTICMS, CFOP",
                       QStringLiteral("'10063021', %1, '000', '5102'").arg(origem));
        linha(origem + 1, 1, 40 + origem, "1", "100", "100");
    }
    const int recibo = construir(1);
    // Read by position, origins 1, 2, 6 and 7 are the imported ones. Where one list has a value
    // the other has 0.00, which is the rule under test.
    EXPECT_EQ(itens(recibo, "TRIB_FED"), "10.00/0.00/0.00/10.00/10.00/10.00/0.00/0.00/10.00");
    EXPECT_EQ(itens(recibo, "TRIB_IMP"), "0.00/20.00/20.00/0.00/0.00/0.00/20.00/20.00/0.00");
    // Five national items at 10.00 and four imported ones at 20.00.
    EXPECT_EQ(cabecalho(recibo, "TRIB_FED") + " " + cabecalho(recibo, "TRIB_IMP"), "50.00 80.00");

    const DadosNFCe d = lerDadosNFCe(conexao(), recibo, QStringLiteral("CAIXA01"), QStringLiteral("MARIA"));
    // Fatal, because the loop below indexes nine items.
    ASSERT_EQ(d.itens.size(), 9);
    TNFe n;
    preencherNFCe(n, d, instalacao(), TipoEmissao::Normal, Agora);
    Currency soma;
    for (int k = 0; k < 9; ++k) {
        const bool importado = k == 1 || k == 2 || k == 6 || k == 7;
        // State 18 and municipal 2 are added to the one federal rate: 20 + 18 + 2 = 40 for
        // imported goods, 10 + 18 + 2 = 30 for national ones.
        EXPECT_EQ(n.Det[k].Imposto.vTotTrib.toString(2), importado ? "40.00" : "30.00") << "origem " << k;
        soma += n.Det[k].Imposto.vTotTrib;
    }
    EXPECT_EQ(n.Total.ICMSTot.vTotTrib, soma);
    EXPECT_EQ(n.Total.ICMSTot.vTotTrib.toString(2), "310.00") << "5 x 30,00 + 4 x 40,00, not 9 x 50,00";
    // The Fed text joins both federal sums, 50 + 80 = 130, and 130 / 900 is 14,44%.
    EXPECT_TRUE(n.InfAdic.infCpl.contains(QStringLiteral("Fed R$130,00(14,44%)")))
        << n.InfAdic.infCpl.toStdString();
    EXPECT_TRUE(n.InfAdic.infCpl.contains(QStringLiteral("Est R$162,00(18,00%)")));
}

// The record's data come with the sale's, the company's, the settings', the customer's and the terminal's,
// each of its own row; a row that is missing leaves its part empty, never another row's values.
TEST_F(ReciboTest, DocumentDataComeFromEachRowOfTheirOwn) {
    // The customer differs from the company in number, state and city, so a value taken from the
    // wrong row shows up. The state is stored with a trailing blank, which the reader must drop.
    exec("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, FONE1, ENDERECO, NUMERO, "
         "COMPLEMENTO, BAIRRO, CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, "
         "DT_CADASTRO) VALUES (7, 1, 'JURÍDICA', '11222333000181', '', 'CLIENTE SETE', 'SETE', '1144445555', "
         "'RUA SETE', '77', 'SALA 7', 'BAIRRO 7', 3106200, 'BELO HORIZONTE', 'MG ', '30110000', 'S', 'N', "
         "'N', 'N', 'N', 'N', 'S', '2026-01-05')");
    exec("UPDATE VENDAS_TERMINAIS SET TIPOIMPRESSORA = '2' WHERE NOME = 'CAIXA01'");
    exec("UPDATE VENDAS_PARAMETROS SET AMBIENTE = 1, CLIENTE_PADRAO = 1");
    exec("UPDATE EMPRESA SET RAZAO = 'LOJA UM', NUMERO = '10', CRT = 1");
    vendaCom(1, "20");
    // Changed before construir runs, because the record takes its customer from the sale. Cash of
    // 25 against a total of 20 keeps the two amounts apart.
    exec("UPDATE VENDAS_MASTER SET ID_CLIENTE = 7, TELA = 'DELIVERY', DINHEIRO = 25 WHERE CODIGO = 1");
    linha(1, 1, 1, "1", "20", "20");
    const int recibo = construir(1);

    DadosNFCe d = lerDadosNFCe(conexao(), recibo, QStringLiteral("CAIXA01"), QStringLiteral("MARIA"));
    EXPECT_EQ(d.idCliente, 7);
    EXPECT_EQ(d.clienteVenda, 7);
    EXPECT_EQ(d.tela, QStringLiteral("DELIVERY"));
    EXPECT_EQ(d.totalVenda.toString(2), QStringLiteral("20.00"));
    EXPECT_EQ(d.dinheiro.toString(2), QStringLiteral("25.00"));
    EXPECT_EQ(d.cliente.razao, QStringLiteral("CLIENTE SETE"));
    EXPECT_EQ(d.cliente.numero, QStringLiteral("77")) << "the customer's number, not the company's";
    EXPECT_EQ(d.cliente.uf, QStringLiteral("MG"));
    EXPECT_EQ(d.cliente.codmun, 3106200);
    EXPECT_EQ(d.cliente.cnpj, QStringLiteral("11222333000181"));
    EXPECT_EQ(d.empresa.razao, QStringLiteral("LOJA UM"));
    EXPECT_EQ(d.empresa.numero, QStringLiteral("10"));
    EXPECT_EQ(d.empresa.uf, QStringLiteral("SP"));
    EXPECT_EQ(d.empresa.crt, 1);
    EXPECT_EQ(d.ambiente, 1);
    EXPECT_EQ(d.clientePadrao, 1);
    EXPECT_EQ(d.tipoImpressora, QStringLiteral("2"));
    EXPECT_EQ(d.total.toString(2), QStringLiteral("20.00"));
    EXPECT_EQ(d.itens.size(), 1);

    // Without the customer's row, the sale's row and a terminal of that name, and with an empty customer.
    exec("DELETE FROM PESSOA WHERE CODIGO = 7");
    // The quotes in the name must be taken as plain text that matches no terminal. Were the name
    // pasted into the SQL, the condition would hold for every row and a printer kind would come
    // back.
    d = lerDadosNFCe(conexao(), recibo, QStringLiteral("CAIXA01' OR '1'='1"), QStringLiteral("MARIA"));
    EXPECT_TRUE(d.cliente.razao.isEmpty());
    EXPECT_EQ(d.cliente.codmun, 0);
    EXPECT_TRUE(d.tipoImpressora.isEmpty());
    EXPECT_EQ(d.empresa.razao, QStringLiteral("LOJA UM"));
    // With both links null the record itself can still be read: the customer becomes 0 and the
    // sale's fields keep their empty values, while the terminal, looked up by name, is found
    // again.
    exec("UPDATE NFCE_MASTER SET ID_CLIENTE = NULL, FK_VENDA = NULL WHERE CODIGO = :C", {{":C", recibo}});
    d = lerDadosNFCe(conexao(), recibo, QStringLiteral("CAIXA01"), QStringLiteral("MARIA"));
    EXPECT_EQ(d.idCliente, 0);
    EXPECT_TRUE(d.tela.isEmpty());
    EXPECT_EQ(d.totalVenda.toString(2), QStringLiteral("0.00"));
    EXPECT_EQ(d.tipoImpressora, QStringLiteral("2"));
    // A missing record is an error, unlike the missing rows above, as there is nothing to invoice
    // without it.
    EXPECT_THROW(lerDadosNFCe(conexao(), recibo + 1000, QStringLiteral("CAIXA01"), QStringLiteral("MARIA")),
                 Erro);
}

// The whole road: a stored 3-item sale becomes a record, an NFC-e signed with the test certificate that the
// published schemas accept and xmlsec1 verifies.
TEST_F(ReciboTest, ThreeItemSaleGivesAValidSignedNFCe) {
    exec("UPDATE EMPRESA SET CNPJ = '11222333000181', IE = '110042490114', ID_UF = 35, ID_CIDADE = 3550308, "
         "CIDADE = 'SAO PAULO', UF = 'SP', NUMERO = '10'");
    exec("UPDATE VENDAS_PARAMETROS SET AMBIENTE = 1, CLIENTE_PADRAO = 1");
    // Gives the three products sold below the same full set of tax data, so that the items can
    // pass the schemas.
    exec("UPDATE PRODUTO SET NCM = '10063021', CFOP = '5102', CSTICMS = '000', CSTS = '01', ALIQ_ICM = 18, "
         "ALIQ_PIS = 1.65, ALIQ_COF = 7.6, UNIDADE = 'UN' WHERE CODIGO IN (1, 4, 5)");
    exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (91, 'DINHEIRO', 'D', 'S')");
    exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (93, 'DEBITO', 'E', 'S')");
    vendaCom(1, "70");
    // Matches the payment rows below: 50 less 10 of change is the 40 in cash, and 30 by debit
    // completes the 70 that the items add up to.
    exec("UPDATE VENDAS_MASTER SET DINHEIRO = 50, TROCO = 10, ID_CLIENTE = 1 WHERE CODIGO = 1");
    linha(1, 1, 1, "1", "20", "20");
    linha(2, 1, 4, "2", "10", "20");
    linha(3, 1, 5, "3", "10", "30");
    exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR) VALUES (1, 1, 91, 40)");
    exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR) VALUES (2, 1, 93, 30)");
    const int recibo = construir(1);
    // The code is part of the access key, and the key is in the XML, so the golden file can match
    // only with a fixed value.
    exec("UPDATE NFCE_MASTER SET CNF = '12345678' WHERE CODIGO = :C", {{":C", recibo}});

    const DadosNFCe d = lerDadosNFCe(conexao(), recibo, QStringLiteral("CAIXA01"), QStringLiteral("MARIA"));
    ASSERT_EQ(d.itens.size(), 3);
    TOrtaNFe nfe;
    TConfiguracoesNFe& cf = nfe.Configuracoes();
    cf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    cf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    cf.Geral().SetModeloDF(TpcnModeloDF::moNFCe);
    cf.Geral().SetVersaoDF(TpcnVersaoDF::ve400);
    cf.Geral().SetIdCSC(QStringLiteral("1"));
    cf.Geral().SetCSC(QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"));
    cf.Certificados().SetArquivoPFX(pastaCertificados() + QStringLiteral("titular.pfx"));
    cf.Certificados().SetSenha(kSenhaCertificados);
    cf.Arquivos().SetPathSchemas(nfeSchemasDir());
    cf.Arquivos().Salvar = false;
    cf.WebServices().SetUF(QStringLiteral("SP"));
    cf.WebServices().Ambiente = TOrtaTipoAmbiente::taHomologacao;
    // The folder and the files in it are deleted when the test ends, whether it passes or fails.
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("servicos.ini"));
    QFile servicos(ini);
    ASSERT_TRUE(servicos.open(QIODevice::WriteOnly));
    // Just the addresses for the QR code and the consultation are given, as the test builds the
    // document without sending it.
    servicos.write("[NFCe_SP_H]\n"
                   "URL-QRCode_2.00=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode\n"
                   "URL-ConsultaNFCe_2.00=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta\n");
    // Closing flushes the text to disk before the path is handed to the component.
    servicos.close();
    cf.Arquivos().SetIniServicos(ini);
    NotaFiscal& nota = GerarNFCe(nfe, d, instalacao(), TipoEmissao::Normal, Agora);
    EXPECT_EQ(nota.NFe().Total.ICMSTot.vNF.toString(2), "70.00");
    // In homologation the first item carries this fixed text in place of the product's
    // description.
    EXPECT_EQ(nota.NFe().Det[0].Prod.xProd,
              QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    EXPECT_EQ(nota.NFe().pag.vTroco.toString(2), "10.00");
    // Compared before signing, so the golden file holds no signature and does not change with the
    // test certificate.
    conferirGolden(nota.XMLOriginal(), "nfce-3itens.xml");
    // Has to come before Validar, because the NF-e schema requires the Signature element.
    nota.Assinar();
    EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacaoCompleto().toStdString();

    const QString arquivo = pasta.filePath(QStringLiteral("nfce.xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(nota.XMLAssinado().toUtf8());
    // xmlsec1 is another process and sees only what has been written out, so the file is closed
    // first.
    f.close();
    QProcess x;
    // Without a DTD xmlsec1 does not know that Id on infNFe is an identifier, and the signature's
    // reference to it would not resolve. The test CA is given as the root that the signing
    // certificate must chain to.
    x.start(QStringLiteral("xmlsec1"),
            {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
             QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe"), QStringLiteral("--trusted-pem"),
             pastaCertificados() + QStringLiteral("ca.pem"), arquivo});
    // Also false when the program could not be started, so a machine without xmlsec1 fails here
    // and not at the exit code.
    ASSERT_TRUE(x.waitForFinished(30000));
    EXPECT_EQ(x.exitCode(), 0) << x.readAllStandardError().toStdString();
}

} // namespace
} // namespace ortaga::test
