#include "ListaNFe.h"
#include "BancoTeste.h"

#include <algorithm>

using namespace ortaga;
using namespace ortaga::nfe;

namespace {

// Company 1 with NF-e of two series, customers "D'ÁVILA" and "BRUNO", and one NF-e of company 2.
class ListaNFeTest : public test::BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(
            "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
            "CEP, "
            "FONE, FUNDACAO, NFE_SERIE, N_INICIAL_NFE) VALUES (1, 'JURÍDICA', 'LOJA LTDA', 'LOJA', "
            "'11.222.333/0001-81', 'ISENTO', 'RUA A', 'CENTRO', 'SAO PAULO', 'SP', '01001000', '1133334444', "
            "CURRENT_DATE, 1, 1)");
        pessoa(10, "JOAO D'AVILA", "12345678909");
        pessoa(11, "BRUNO", "22333444000155");
        nota(1, 1, "1", 120, 10, "1", "150.00");
        nota(2, 1, "1", 12, 11, "1", "1500.50");
        nota(3, 1, "2", 999, 11, "1", "10.00");
        nota(4, 1, "1", 121, 10, "2", "20.00");
        nota(5, 2, "1", 122, 10, "1", "30.00");
    }

    void pessoa(int codigo, const char* razao, const char* documento) {
        exec(QStringLiteral(
                 "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, "
                 "BAIRRO, CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) "
                 "VALUES (:C, 1, 'F', :D, ' ', :R, :R, 'RUA', '1', 'CENTRO', 0, 'CIDADE', 'SP', "
                 "'80000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE)"),
             {{":C", codigo}, {":D", QLatin1String(documento)}, {":R", QLatin1String(razao)}});
    }

    void nota(int codigo, int empresa, const char* serie, int numero, int cliente, const char* situacao,
              const char* total) {
        exec(
            "INSERT INTO NFE_MASTER (CODIGO, FKEMPRESA, SERIE, NUMERO, ID_CLIENTE, SITUACAO, TOTAL, "
            "AMBIENTE, "
            "DATA_EMISSAO, DATA_SAIDA, CHAVE, PROTOCOLO, XML, XML_CANCELAMENTO, FKVENDA, IMPORTOU, DINHEIRO, "
            "MODELO, CNF) VALUES (:C, :E, :S, :N, :P, :SIT, :T, 0, '2026-12-05', '2026-12-06', 'CHAVE', "
            "'PROT', '<xml/>', '<cancel/>', 9, 'S', 5, '55', '12345678')",
            {{":C", codigo},
             {":E", empresa},
             {":S", serie},
             {":N", numero},
             {":P", cliente},
             {":SIT", situacao},
             {":T", total}});
    }

    FiltroNFe filtro() const {
        FiltroNFe f;
        f.empresa = 1;
        f.inicio = QDate(2026, 12, 1);
        f.fim = QDate(2026, 12, 17);
        return f;
    }

    static QList<int> numeros(const QList<LinhaNFe>& l) {
        QList<int> n;
        for (const LinhaNFe& i : l)
            n.append(i.numero);
        return n;
    }
};

TEST_F(ListaNFeTest, SerieENumeroDescendenteDaEmpresaESituacao) {
    ListaNFe lista(conexao());
    EXPECT_EQ(numeros(lista.listar(filtro())), (QList<int>{120, 12, 999}));
    FiltroNFe f = filtro();
    f.situacao = QStringLiteral("2");
    EXPECT_EQ(numeros(lista.listar(f)), (QList<int>{121}));
    f = filtro();
    f.inicio = QDate(2026, 12, 6);
    EXPECT_TRUE(lista.listar(f).isEmpty()) << "the emission period";
    f = filtro();
    f.ambiente = 1;
    EXPECT_TRUE(lista.listar(f).isEmpty()) << "the environment";
    f = filtro();
    f.coluna = ColunaNFe::Total;
    f.descendente = false;
    EXPECT_EQ(numeros(lista.listar(f)), (QList<int>{999, 120, 12}));
}

TEST_F(ListaNFeTest, PesquisaPelaColunaEscolhida) {
    ListaNFe lista(conexao());
    struct {
        ColunaNFe coluna;
        const char* texto;
        bool porParte;
        QList<int> esperado;
    } casos[] = {
        {ColunaNFe::Numero, "12", false, {120, 12}},   {ColunaNFe::Cliente, "JOAO D'AVILA", false, {120}},
        {ColunaNFe::Cliente, "D'AVILA", false, {}},    {ColunaNFe::Cliente, "D'AVILA", true, {120}},
        {ColunaNFe::Cliente, "' OR '1'='1", true, {}}, {ColunaNFe::Cnpj, "2233", false, {12, 999}},
        {ColunaNFe::Total, "1.500,50", false, {12}},   {ColunaNFe::Total, "150", false, {12, 120}},
        {ColunaNFe::Serie, "2", false, {999}},
    };
    for (const auto& c : casos) {
        FiltroNFe f = filtro();
        f.coluna = c.coluna;
        f.texto = QString::fromLatin1(c.texto);
        f.porParte = c.porParte;
        f.descendente = false;
        // Which rows, whatever their order (the ordering has its own test).
        QList<int> obtidos = numeros(lista.listar(f));
        QList<int> esperados = c.esperado;
        std::sort(obtidos.begin(), obtidos.end());
        std::sort(esperados.begin(), esperados.end());
        EXPECT_EQ(obtidos, esperados) << c.texto;
    }
}

TEST_F(ListaNFeTest, DuplicarDaNovoNumeroSemChaveNemVenda) {
    exec("INSERT INTO NFE_DETALHE (CODIGO, FKNFE, ID_PRODUTO, ITEM, QTD, TOTAL, DESCRICAO, SITUACAO) VALUES "
         "(1, 4, "
         "5, 1, 2, 20, 'X', '2')");
    ListaNFe lista(conexao());
    const int copia = lista.duplicar(4, QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
    const auto coluna = [this, copia](const char* c) {
        return escalar(QStringLiteral("SELECT %1 FROM NFE_MASTER WHERE CODIGO = :C").arg(QLatin1String(c)),
                       {{":C", copia}});
    };
    EXPECT_EQ(coluna("NUMERO").toInt(), 122) << "the series' greatest number plus one";
    EXPECT_EQ(coluna("SITUACAO").toString(), "1");
    EXPECT_EQ(coluna("ID_CLIENTE").toInt(), 10);
    EXPECT_EQ(coluna("DATA_EMISSAO").toDate(), QDate(2026, 12, 17));
    for (const char* vazia :
         {"CHAVE", "PROTOCOLO", "XML", "XML_CANCELAMENTO", "FKVENDA", "IMPORTOU", "DINHEIRO"})
        EXPECT_TRUE(coluna(vazia).isNull()) << vazia;
    EXPECT_NE(coluna("CNF").toString(), "12345678");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM NFE_DETALHE WHERE FKNFE = :C AND SITUACAO = '1' AND QTD = 2",
                      {{":C", copia}})
                  .toInt(),
              1);
    EXPECT_THROW(lista.duplicar(777, QDateTime::currentDateTime()), Erro);
}

TEST(ListaNFe, AlterarSoAbertaDuplicidadeOuContingencia) {
    for (const char* s : {"1", "4", "7"})
        EXPECT_TRUE(ListaNFe::recusaAlterar(QLatin1String(s)).isEmpty()) << s;
    for (const char* s : {"2", "3", "5", "6"})
        EXPECT_EQ(ListaNFe::recusaAlterar(QLatin1String(s)), "Não é possivel alterar uma NFe transmitida!")
            << s;
    EXPECT_EQ(formatarDocumento(QStringLiteral("12345678909")), "123.456.789-09");
    EXPECT_EQ(formatarDocumento(QStringLiteral("22333444000155")), "22.333.444/0001-55");
}

} // namespace
