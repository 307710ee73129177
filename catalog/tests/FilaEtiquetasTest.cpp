#include "FilaEtiquetas.h"
#include "CatalogoTeste.h"
#include "Erro.h"
#include "Golden.h"

#include <QFile>

using namespace ortaga;
using namespace ortaga::catalogo;

namespace {

// Company 1 with products 1 to 4 (4 unmarked), company 2 with product 9; groups per company.
class FilaEtiquetasTest : public test::CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        exec(
            "UPDATE OR INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'MERCEARIA', 'S') "
            "MATCHING (CODIGO)");
        for (int p : {1, 2, 3, 4})
            inserirProduto(p, "ETQ, CODBARRA, DESCRICAO",
                           QStringLiteral("'%1', '789100000000%2', 'ITEM %2'").arg(p < 4 ? "S" : "N").arg(p));
        inserirProduto(9, "ETQ, EMPRESA", "'S', 2");
    }
    int contar(const char* sql) { return escalar(QString::fromLatin1(sql)).toInt(); }
};

// Three marked products and quantity 2 give six queue rows of one label each and no mark left; the other
// company's marks and queue stay; clearing empties only the company's queue.
TEST_F(FilaEtiquetasTest, AdicionarELimparPorEmpresa) {
    FilaEtiquetas fila(conexao(), 1), outra(conexao(), 2);
    EXPECT_EQ(outra.adicionar(1), 1);
    exec("UPDATE PRODUTO SET ETQ = 'S' WHERE CODIGO = 9");
    EXPECT_EQ(fila.adicionar(2), 6);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ETIQUETA_IMPRESSAO WHERE FK_EMPRESA = 1 AND QTD = 1"), 6);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PRODUTO WHERE ETQ = 'S' AND EMPRESA = 1"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PRODUTO WHERE ETQ = 'S' AND EMPRESA = 2"), 1)
        << "marca de outra empresa";
    const auto itens = fila.fila(ColunaEtiqueta::Descricao, QStringLiteral("item 2"));
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].grupo, QStringLiteral("MERCEARIA"));
    EXPECT_EQ(fila.fila(ColunaEtiqueta::Codigo, QStringLiteral("x'; DROP")).size(), 0u);
    EXPECT_EQ(fila.fila(ColunaEtiqueta::Descricao, QStringLiteral("'")).size(), 0u);
    fila.limpar();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ETIQUETA_IMPRESSAO WHERE FK_EMPRESA = 1"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ETIQUETA_IMPRESSAO WHERE FK_EMPRESA = 2"), 1);

    fila.marcar(9, true); // another company's product is not marked from here
    fila.marcarTodos({1, 4}, true);
    QStringList marcados;
    for (const auto& p : fila.produtos(ColunaEtiqueta::Codigo, {}, true))
        marcados << QStringLiteral("%1%2").arg(p.codigo).arg(p.marcado ? "S" : "N");
    EXPECT_EQ(marcados.join(QLatin1Char(' ')), QStringLiteral("4S 3N 2N 1S"));
}

QByteArray golden(const char* nome, const QByteArray& atual) {
    return ortaga::test::golden(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/golden/") + QLatin1String(nome),
                                atual);
}

// Two labels across and five queued labels print three strips (1-2, 3-4, 5 alone at the first column), the
// same positions in ZPL II and EPL2: a description cut to its characters, the price as "R$ 12,90", an EAN-13
// barcode of the product's code and a text of 0 characters printing nothing.
TEST_F(FilaEtiquetasTest, FaixasDeDuasColunasConferemComOsGuardados) {
    std::vector<ItemFilaEtiqueta> fila;
    for (int i = 1; i <= 5; ++i) {
        ItemFilaEtiqueta item;
        item.codigo = i;
        item.produto = i;
        item.descricao = QStringLiteral("CAFÉ TORRADO %1 KG ESPECIAL").arg(i);
        item.codbarra = QStringLiteral("78910000000%10").arg(i); // the twelfth digit tells them apart
        item.prVenda = *Currency::parse(QStringLiteral("12.9"));
        fila.push_back(item);
    }
    const std::vector<CampoLayoutEtiqueta> campos{
        {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), 2, 3, QStringLiteral("2"), 16},
        {QStringLiteral("PR_VENDA"), QStringLiteral("PREÇO"), 2, 8, QStringLiteral("3"), 12},
        {QStringLiteral("CODBARRA"), QStringLiteral("CÓDIGO DE BARRA"), 4, 12, QStringLiteral("1"), 0},
        {QStringLiteral("REFERENCIA"), QStringLiteral("REFERÊNCIA"), 2, 25, QStringLiteral("1"), 0},
    };
    ModeloImpressaoEtiqueta modelo;
    modelo.largura = 50.4; // whole millimetres
    modelo.colunas = 2;
    modelo.barraAltura = 6;
    modelo.barraLargura = 2;
    modelo.barraFina = 1;
    modelo.porta = QStringLiteral("LPT1");
    for (const auto& [nome, arquivo] :
         {std::pair{"etqZPLII", "etiquetas-2colunas.zpl"}, std::pair{"etqEpl2", "etiquetas-2colunas.epl"}}) {
        SCOPED_TRACE(nome);
        modelo.modelo = QLatin1String(nome);
        etiqueta::OrtaETQ impressora;
        QByteArray enviado;
        QStringList portas;
        impressora.enviar = [&](const QString& porta, const QByteArray& comandos) {
            portas << porta;
            enviado += comandos;
        };
        EXPECT_EQ(imprimirEtiquetas(impressora, modelo, campos, fila), 3);
        EXPECT_EQ(portas, QStringList(3, QStringLiteral("LPT1")));
        EXPECT_FALSE(impressora.Ativo());
        EXPECT_EQ(enviado, golden(arquivo, enviado));
        EXPECT_TRUE(enviado.contains("R$ 12,90"));
    }
}

// The template's start on the medium ("Esquerda", "Topo"), its length ("Altura"), resolution and back-feed
// reach the printer: at 300 dpi every position in dots of that resolution, from the label's origin.
TEST_F(FilaEtiquetasTest, MargensAlturaDpiEBackFeedDoModelo) {
    ItemFilaEtiqueta item;
    item.codigo = 1;
    item.produto = 7;
    item.descricao = QStringLiteral("SABÃO EM PÓ");
    item.codbarra = QStringLiteral("7891000000017");
    item.prVenda = *Currency::parse(QStringLiteral("9.5"));
    item.qtd = 3;
    const std::vector<CampoLayoutEtiqueta> campos{
        {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), 2, 3, QStringLiteral("4"), 20},
        {QStringLiteral("PR_VENDA"), QStringLiteral("PREÇO"), 2, 8, QStringLiteral("0"), 12},
        {QStringLiteral("CODBARRA"), QStringLiteral("CÓDIGO DE BARRA"), 4, 12, QStringLiteral("1"), 0},
    };
    ModeloImpressaoEtiqueta modelo;
    modelo.largura = 40;
    modelo.altura = 30;
    modelo.esquerda = 3;
    modelo.topo = 1.5;
    modelo.colunas = 1;
    modelo.barraAltura = 6;
    modelo.barraLargura = 2;
    modelo.barraFina = 1;
    modelo.porta = QStringLiteral("LPT1");
    modelo.modelo = QStringLiteral("etqZPLI");
    modelo.dpi = QStringLiteral("dpi300");
    modelo.backfeed = QStringLiteral("bfOff");
    etiqueta::OrtaETQ impressora;
    QByteArray enviado;
    impressora.enviar = [&](const QString&, const QByteArray& comandos) { enviado += comandos; };
    EXPECT_EQ(imprimirEtiquetas(impressora, modelo, campos, {item}), 1);
    EXPECT_EQ(enviado, golden("etiqueta-margens-300dpi.zpl", enviado));
}

// COLUNAS 0, 4 or empty print nothing; a field that names no queue field stops the run.
TEST_F(FilaEtiquetasTest, ColunasInvalidasECampoDesconhecido) {
    std::vector<ItemFilaEtiqueta> fila(1);
    ModeloImpressaoEtiqueta modelo;
    modelo.modelo = QStringLiteral("etqEpl2");
    etiqueta::OrtaETQ impressora;
    int envios = 0;
    impressora.enviar = [&](const QString&, const QByteArray&) { ++envios; };
    for (const QVariant& colunas : {QVariant(0), QVariant(4), QVariant()}) {
        modelo.colunas = colunas;
        try {
            imprimirEtiquetas(impressora, modelo, {}, fila);
            ADD_FAILURE() << "imprimiu com " << colunas.toString().toStdString();
        } catch (const Erro& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Informe o número de colunas!"));
        }
    }
    modelo.colunas = 1;
    EXPECT_THROW(imprimirEtiquetas(
                     impressora, modelo,
                     {{QStringLiteral("SENHA"), QStringLiteral("X"), 1, 1, QStringLiteral("1"), 5}}, fila),
                 Erro);
    EXPECT_EQ(envios, 0);
    ItemFilaEtiqueta i;
    i.precoAtacado = *Currency::parse(QStringLiteral("1234.5"));
    EXPECT_EQ(valorCampoEtiqueta(i, QStringLiteral("PRECO_ATACADO")), QStringLiteral("R$ 1.234,50"));
}

} // namespace
