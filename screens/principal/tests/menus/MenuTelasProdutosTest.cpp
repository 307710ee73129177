#include "TelasProdutosFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace ortaga::test {
namespace {

// The menu's command registers a product. Its key is the one taken when the form opened, even though
// another terminal stored a product meanwhile: the variant written before the save stays the product's.
TEST_F(TelasProdutosTest, NovoPeloMenuGuardaComAChaveDaAberturaEDevolveOCodigo) {
    auto janela = std::make_unique<TfrmPrincipal>(*contexto);
    janela->carregarAoMostrar = false;
    int codigo = 0;
    int doOutro = 0;
    passos.push_back([&](QDialog& d) {
        auto& f = como<TFrmCadProduto>(d);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro de Produtos"));
        codigo = f.edtCodigo->text().toInt();
        EXPECT_GT(codigo, 0);
        EXPECT_FALSE(f.lblUsuario->isVisibleTo(&f)) << "a new product has no last user";
        exec("INSERT INTO PRODUTO_SERIAL (CODIGO, ID_PRODUTO, NUMERO_SERIE) VALUES (1, :P, 'SN-1')",
             {{":P", codigo}});
        // Another terminal stores a product while this one is open.
        Conexao segunda(QStringLiteral("Conexao2"));
        segunda.configurar(QString(), caminhoBanco(), QStringLiteral("SYSDBA"), QStringLiteral("x"));
        segunda.conectar();
        Produtos outro(segunda);
        Produto p = outro.novo(1, QDate::currentDate());
        p.definir("DESCRICAO", "OUTRO");
        p.definir("PR_VENDA", Currency::fromInt(1));
        p.definir("GRUPO", 1);
        outro.gravar(p, true, QDate::currentDate());
        doOutro = p.codigo();
        preencher(f, QStringLiteral("CAFÉ D'OURO 500G"));
        f.ckComposicao->setChecked(false);
        tecla(f, Qt::Key_F5);
        EXPECT_FALSE(f.isVisible()) << mensagens.textos().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(f.FRetornoCadastro.Alterado);
        EXPECT_EQ(f.FRetornoCadastro.Identificador.toInt(), codigo);
    });
    // The menu opens the product list in a tab; its F2 registers a product.
    janela->executarComando(QStringLiteral("MNProdutos"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    auto* lista = qobject_cast<TfrmProdutos*>(janela->FTDI->Formulario(0));
    ASSERT_TRUE(lista);
    lista->bbNovoClick();
    EXPECT_NE(doOutro, codigo);
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM PRODUTO WHERE CODIGO = :C", {{":C", codigo}}).toString(),
              QStringLiteral("CAFÉ D'OURO 500G"));
    EXPECT_EQ(contar("SELECT ID_USUARIO FROM PRODUTO WHERE CODIGO = :C", {{":C", codigo}}), 1);
    EXPECT_EQ(escalar("SELECT CODBARRA FROM PRODUTO WHERE CODIGO = :C", {{":C", codigo}}).toString(),
              SemGtin);
    EXPECT_EQ(escalar("SELECT P.DESCRICAO FROM PRODUTO_SERIAL S JOIN PRODUTO P ON P.CODIGO = S.ID_PRODUTO")
                  .toString(),
              QStringLiteral("CAFÉ D'OURO 500G"))
        << "the serial number written before the save belongs to the product saved";
}

} // namespace
} // namespace ortaga::test
