/*
 * Reads, checks and stores a product for its registration form, together with its variants, serial
 * numbers and kit components. A check runs from general fields to duplicates, tax fields and final
 * rules, stops at the first failure and may fill defaults into the product, so it belongs before
 * the save. The full save moves the stock, writes the row and its satellites, records the stock
 * adjustment and carries a changed cost into the kits, all in one transaction. Company and user
 * come from the session.
 */
#include "CadastroProduto.h"

#include "AcertosEstoque.h"
#include "CatalogoInterno.h"
#include "DMEstoque.h"
#include "GravaLog.h"
#include "Numerador.h"
#include "OrtaValidador.h"
#include "RegrasProduto.h"

#include <QSqlRecord>

namespace ortaga::catalogo {

namespace {

using Tipo = VerificacaoProduto::Tipo;

// Page names sent along with a failure, so that the form knows where the field is. A failure
// without one leaves the page empty.
const QString PaginaBasicos = QStringLiteral("Dados Básicos");
const QString PaginaImpostos = QStringLiteral("Impostos");
const QString PaginaPromocao = QStringLiteral("Promoção");

// Builds a refusal. A check that passes returns a default VerificacaoProduto instead, which the
// callers recognise by ok().
VerificacaoProduto falha(Tipo tipo, const QString& mensagem, const QString& campo = QString(),
                         const QString& pagina = QString()) {
    return {tipo, mensagem, campo, pagina};
}

// The lists of the form's boxes: code, text shown and the query (no user input in any of them).
struct DefinicaoLista {
    ListaProduto lista;
    const char* sql;
};
// lerOpcoes reads by position, so each query must give the code first and the text second. Tax
// benefits use their abbreviation as the code, and rows without one are left out because they
// could not be chosen.
const DefinicaoLista Listas[] = {
    {ListaProduto::Unidades, "SELECT CODIGO, DESCRICAO FROM UNIDADE ORDER BY CODIGO"},
    {ListaProduto::Grupos, "SELECT CODIGO, DESCRICAO FROM GRUPO WHERE ATIVO = 'S' ORDER BY DESCRICAO"},
    {ListaProduto::Marcas, "SELECT CODIGO, DESCRICAO FROM MARCA WHERE ATIVO = 'S' ORDER BY DESCRICAO"},
    {ListaProduto::Beneficios, "SELECT ABREVIATURA, DESCRICAO FROM BENEFICIO_FISCAL WHERE ABREVIATURA IS NOT "
                               "NULL ORDER BY ABREVIATURA"},
    {ListaProduto::Csosn, "SELECT CODIGO, DESCRICAO FROM CSOSN ORDER BY CODIGO"},
    {ListaProduto::PisCofins, "SELECT CODIGO, DESCRICAO FROM CTS_PIS_COFINS ORDER BY 1"},
    {ListaProduto::CstIpi, "SELECT CODIGO, DESCRICAO FROM CST_IPI ORDER BY 1"},
    {ListaProduto::Desoneracao, "SELECT CODIGO, DESCRICAO FROM MOTIVO_DESONERACAO ORDER BY DESCRICAO"},
    {ListaProduto::Cfop, "SELECT CODIGO, DESCRICAO FROM CFOP WHERE ATIVO = 'S' ORDER BY CODIGO"},
    {ListaProduto::Ncm,
     "SELECT CODIGO, DESCRICAO FROM IBPT WHERE CHAR_LENGTH(CODIGO) = 8 ORDER BY DESCRICAO"},
};

// Codes are trimmed so that padding from the database can't spoil a comparison by text, such as
// the CFOP check in fiscais. Descriptions stay as stored.
QList<Opcao> lerOpcoes(Consulta& c) {
    c.executar();
    QList<Opcao> r;
    while (c.proximo())
        r.append({c.valor(0).toString().trimmed(), c.valor(1).toString()});
    return r;
}

} // namespace

CadastroProduto::CadastroProduto(Conexao& conexao, const Sessao& sessao)
    : m_conexao(conexao), m_sessao(sessao), m_produtos(conexao) {}

// Joins two sources: the company's own row and its sales parameters. Either row may be missing;
// its fields then keep the defaults of EmpresaCadastro and the other part is still filled.
EmpresaCadastro CadastroProduto::empresa() {
    EmpresaCadastro e;
    Consulta c(m_conexao, QStringLiteral("SELECT UF, CRT, INFORMAR_GTIN, CST_ENTRADA, CST_SAIDA FROM EMPRESA "
                                         "WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), m_sessao.empresa).executar();
    if (c.proximo()) {
        e.uf = c.texto(QStringLiteral("UF"));
        e.crt = static_cast<int>(c.inteiro(QStringLiteral("CRT")));
        e.informarGtin = marcado(c.valor(QStringLiteral("INFORMAR_GTIN")));
        e.cstEntrada = c.valor(QStringLiteral("CST_ENTRADA"));
        e.cstSaida = c.valor(QStringLiteral("CST_SAIDA"));
    }
    Consulta p(m_conexao, QStringLiteral("SELECT ZERO_BALANCA, TIPO_APLICATIVO FROM VENDAS_PARAMETROS "
                                         "WHERE EMPRESA = :C"));
    p.bind(QStringLiteral(":C"), m_sessao.empresa).executar();
    if (p.proximo()) {
        // Trimmed because the value is compared as a whole later: finais tests TIPO_APLICATIVO
        // against exactly "N".
        e.zeroBalanca = p.texto(QStringLiteral("ZERO_BALANCA")).trimmed();
        e.tipoAplicativo = p.texto(QStringLiteral("TIPO_APLICATIVO")).trimmed();
    }
    return e;
}

// The new product already carries its reserved key. If the form is given up, descartarNovo gives
// that key back.
Produto CadastroProduto::novo(const QDate& hoje) {
    return m_produtos.novo(m_sessao.empresa, hoje);
}

// Loads all columns of the product plus two for display: the group's name as GRUPO_SL and the
// login of the user. The left joins keep a product whose group or user is missing.
std::optional<Produto> CadastroProduto::ler(int codigo) {
    Consulta c(m_conexao, QStringLiteral("SELECT PRO.*, GR.DESCRICAO GRUPO_SL, US.LOGIN FROM PRODUTO PRO "
                                         "LEFT JOIN GRUPO GR ON GR.CODIGO = PRO.GRUPO "
                                         "LEFT JOIN USUARIOS US ON US.CODIGO = PRO.ID_USUARIO "
                                         "WHERE PRO.CODIGO = :ID"));
    c.bind(QStringLiteral(":ID"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    // Names come from the result itself, so a column added to PRODUTO is carried along without a
    // change here. Keys are put in upper case because the rest of the code asks for them that way,
    // and QVariantMap tells cases apart.
    const QSqlRecord r = c.query().record();
    QVariantMap colunas;
    for (int i = 0; i < r.count(); ++i)
        colunas.insert(r.fieldName(i).toUpper(), c.valor(i));
    return Produto::daLinha(std::move(colunas));
}

// A list with no entry in Listas gives an empty result, not an error.
QList<Opcao> CadastroProduto::opcoes(ListaProduto lista) {
    for (const DefinicaoLista& d : Listas)
        if (d.lista == lista) {
            Consulta c(m_conexao, QString::fromLatin1(d.sql));
            return lerOpcoes(c);
        }
    return {};
}

// Only IBPT rows with a code of exactly 8 characters count as NCM, the same filter as the list of
// NCMs offered. A shorter code that is present in the table is therefore reported as not existing.
bool CadastroProduto::ncmExiste(const QString& ncm) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 1 FROM IBPT WHERE CODIGO = :N AND CHAR_LENGTH(CODIGO) = 8"));
    c.bind(QStringLiteral(":N"), ncm).executar();
    return c.proximo();
}

// Tells an empty tax table from an unknown NCM, since ncmExiste is false in both cases.
bool CadastroProduto::ibptCarregado() {
    Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 1 FROM IBPT WHERE CHAR_LENGTH(CODIGO) = 8"));
    c.executar();
    return c.proximo();
}

QList<Opcao> CadastroProduto::cests(const QString& ncm) {
    // The first three characters as a plain prefix: no character typed acts as a wildcard.
    Consulta c(m_conexao, QStringLiteral("SELECT DISTINCT C.CEST, C.DESCRICAO FROM CEST C "
                                         "WHERE C.NCM STARTING WITH :NCM ORDER BY 1"));
    // An NCM of "22021000" searches for "220", so the list offers each CEST whose NCM begins with
    // these three characters. A shorter NCM is used as it is.
    c.bind(QStringLiteral(":NCM"), ncm.left(3));
    return lerOpcoes(c);
}

// Returns the whole row of default taxes for a situation, keyed by upper-case column name. If a
// company has two rows with the same SIGLA, the one with the lower CODIGO is used.
std::optional<QVariantMap> CadastroProduto::impostosPadrao(const QString& sigla) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT * FROM PRODUTO_IMPOSTOS_PADRAO WHERE EMPRESA = :E ORDER BY CODIGO"));
    c.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    while (c.proximo()) {
        // Compared here and not in the query, so that blanks around the stored text don't matter.
        // Upper and lower case still do.
        if (c.texto(QStringLiteral("SIGLA")).trimmed() != sigla)
            continue;
        const QSqlRecord r = c.query().record();
        QVariantMap linha;
        for (int i = 0; i < r.count(); ++i)
            linha.insert(r.fieldName(i).toUpper(), c.valor(i));
        return linha;
    }
    return std::nullopt;
}

// Fills the product's tax fields from the company's defaults for one situation. When the situation
// has no row it returns false and leaves the product untouched.
bool CadastroProduto::aplicarImpostosPadrao(Produto& p, const QString& sigla,
                                            const EmpresaCadastro& empresa) {
    auto padrao = impostosPadrao(sigla);
    if (!padrao)
        return false;
    // A situation's code left empty takes the company's own default, as a new product does: the four rows
    // start empty, and an empty code would clear what the form had.
    const EmpresaProduto e = m_produtos.empresa(m_sessao.empresa);
    // Left is the column of the defaults row, right the company's value that replaces it when
    // blank. The pointers refer to `e`, which must outlive the loop below.
    const std::pair<const char*, const QVariant*> daEmpresa[] = {{"CFOP_DENTRO", &e.cfop},
                                                                 {"CFOP_FORA", &e.cfopExterno},
                                                                 {"CST_DENTRO", &e.cstIcms},
                                                                 {"CST_FORA", &e.cstExterno},
                                                                 {"CSOSN_DENTRO", &e.csosn},
                                                                 {"CSOSN_FORA", &e.csosnExterno},
                                                                 {"ALIQ_ICMS_P_DENTRO", &e.aliqIcms},
                                                                 {"ALIQ_ICMS_P_FORA", &e.aliqIcmsExterno},
                                                                 {"CSTIPI", &e.cstIpi}};
    for (const auto& [coluna, valor] : daEmpresa) {
        const QString c = QLatin1String(coluna);
        // A column that is absent from the row reads as an invalid value and so counts as blank
        // too. A filled one is kept: CFOP_DENTRO "5405" stays even if the company's own CFOP is
        // "5102".
        if (padrao->value(c).toString().trimmed().isEmpty())
            padrao->insert(c, *valor);
    }
    // The namespace is needed: without it the name would find this method, which has other
    // parameters, and not the free function that does the work.
    catalogo::aplicarImpostosPadrao(p, *padrao, empresa.cstEntrada, empresa.cstSaida);
    return true;
}

// Counts the stored components of a kit. Lines typed in the form but not yet saved are not in this
// number.
int CadastroProduto::componentes(int codigo) {
    Consulta c(m_conexao, QStringLiteral("SELECT COUNT(*) FROM PRODUTO_COMPOSICAO WHERE FK_PRODUTO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    return c.proximo() ? c.valor(0).toInt() : 0;
}

// Loads variants, serials and components for editing with three separate queries on the same key.
// A product without any of them gives empty lists.
SatelitesProduto CadastroProduto::satelites(int codigo) {
    SatelitesProduto s;
    const Parametros chave{{QStringLiteral(":C"), codigo}};
    Consulta g(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO, QTD, PRECO FROM PRODUTO_GRADE "
                                         "WHERE FK_PRODUTO = :C ORDER BY 1"));
    g.bind(chave).executar();
    while (g.proximo())
        s.grade.append({static_cast<int>(g.inteiro(QStringLiteral("CODIGO"))),
                        g.texto(QStringLiteral("DESCRICAO")), quantidadeDe(g.valor(QStringLiteral("QTD"))),
                        g.moeda(QStringLiteral("PRECO"))});
    Consulta n(m_conexao,
               QStringLiteral("SELECT CODIGO, NUMERO_SERIE, DOC_SAIDA, DATA_BAIXA FROM PRODUTO_SERIAL "
                              "WHERE ID_PRODUTO = :C ORDER BY CODIGO"));
    n.bind(chave).executar();
    while (n.proximo())
        s.seriais.append({static_cast<int>(n.inteiro(QStringLiteral("CODIGO"))),
                          n.texto(QStringLiteral("NUMERO_SERIE")), n.texto(QStringLiteral("DOC_SAIDA")),
                          n.valor(QStringLiteral("DATA_BAIXA")).toDate()});
    // PRODUTO_COMPOSICAO names the kit in FK_PRODUTO and the component in ID_PRODUTO. The left
    // join keeps a line whose component no longer has a row in PRODUTO, with its description and
    // unit empty, so that the user can still see and remove it.
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT PC.ID_PRODUTO, PC.QUANTIDADE, PC.PRECO, PC.TOTAL, P.REFERENCIA, P.DESCRICAO, "
                       "P.UNIDADE, P.FRACIONADO FROM PRODUTO_COMPOSICAO PC LEFT JOIN PRODUTO P ON "
                       "P.CODIGO = PC.ID_PRODUTO WHERE PC.FK_PRODUTO = :C"));
    c.bind(chave).executar();
    while (c.proximo()) {
        LinhaComposicao l;
        l.idProduto = static_cast<int>(c.inteiro(QStringLiteral("ID_PRODUTO")));
        l.quantidade = quantidadeDe(c.valor(QStringLiteral("QUANTIDADE")));
        l.preco = c.moeda(QStringLiteral("PRECO"));
        l.total = c.moeda(QStringLiteral("TOTAL"));
        l.referencia = c.texto(QStringLiteral("REFERENCIA"));
        l.descricao = c.texto(QStringLiteral("DESCRICAO"));
        l.unidade = c.texto(QStringLiteral("UNIDADE"));
        l.fracionado = c.texto(QStringLiteral("FRACIONADO")) == QLatin1String("S");
        s.composicao << l;
    }
    return s;
}

// Offers only plain active products: no variants, kits or manufactured goods, and never the
// product being edited, which would contain itself. A null in one of these flags fails the
// comparison and excludes the product as well.
QList<Componente> CadastroProduto::componentesDisponiveis(int exceto) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO, REFERENCIA, DESCRICAO, PR_CUSTO2, UNIDADE, FRACIONADO "
                              "FROM PRODUTO WHERE ATIVO = 'S' AND GRADE = 'N' AND COMPOSICAO = 'N' "
                              "AND FABRICADO = 'N' AND CODIGO <> :P ORDER BY DESCRICAO"));
    c.bind(QStringLiteral(":P"), exceto).executar();
    QList<Componente> r;
    while (c.proximo())
        r.append({static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                  c.texto(QStringLiteral("REFERENCIA")), c.texto(QStringLiteral("DESCRICAO")),
                  c.texto(QStringLiteral("UNIDADE")), c.moeda(QStringLiteral("PR_CUSTO2")),
                  c.texto(QStringLiteral("FRACIONADO")) == QLatin1String("S")});
    return r;
}

// The namespace picks the free function of the same name; this method only adds the connection and
// the session's company.
bool CadastroProduto::bloqueiaEstoqueNegativo() {
    return catalogo::bloqueiaEstoqueNegativo(m_conexao, m_sessao.empresa);
}

// Finds another product with the same value, giving "12-Description" of the one with the lowest
// code, or nothing. Leaving out `codigo` keeps a product under edit from being its own duplicate.
// A column name can't be a bound parameter, so it is put into the text; the value is bound.
std::optional<QString> CadastroProduto::outroCom(const QString& coluna, const QVariant& valor, int codigo) {
    // `coluna` comes from code only.
    Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 CODIGO, DESCRICAO FROM PRODUTO WHERE %1 = :V "
                                         "AND CODIGO <> :COD ORDER BY CODIGO")
                              .arg(coluna));
    c.bind(QStringLiteral(":V"), valor).bind(QStringLiteral(":COD"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    return c.valor(0).toString() + QLatin1Char('-') + c.texto(QStringLiteral("DESCRICAO"));
}

// Gives the labels of what is still missing, all at once, unlike the checks, which stop at the
// first. A kit needs no NCM here, just as verificarCom skips the tax checks for it.
QStringList CadastroProduto::faltamParaPaineis(const Produto& p) {
    QStringList faltam;
    if (p.descricao().trimmed().isEmpty())
        faltam << QStringLiteral("Descrição");
    if (vazio(p.valor(QStringLiteral("GRUPO"))))
        faltam << QStringLiteral("Grupo");
    if (p.unidade().trimmed().isEmpty())
        faltam << QStringLiteral("Unidade");
    if (!p.kit() && vazio(p.valor(QStringLiteral("NCM"))))
        faltam << QStringLiteral("NCM");
    return faltam;
}

// For a product whose components are already stored: they are counted in the database.
VerificacaoProduto CadastroProduto::verificar(Produto& p, const QSize& foto,
                                              const ConfirmarProduto& confirmar) {
    return verificarCom(p, foto, confirmar, [this, &p] { return componentes(p.codigo()); });
}

// For a form that saves components along with the product: the lines on screen are counted, since
// a new kit has none stored yet. The lambda holds a reference, which is enough because it is
// called before this method returns.
VerificacaoProduto CadastroProduto::verificar(Produto& p, const QSize& foto,
                                              const ConfirmarProduto& confirmar,
                                              const SatelitesProduto& satelites) {
    return verificarCom(p, foto, confirmar,
                        [&satelites] { return static_cast<int>(satelites.composicao.size()); });
}

// The common path of both public checks. The first failure is returned with its column, so the
// order decides what the user sees first. It may change the product even when it fails later: a
// null margin, fraction flag or ALIQ_IS gets its default, and an invalid GTIN is cleared.
VerificacaoProduto CadastroProduto::verificarCom(Produto& p, const QSize& foto,
                                                 const ConfirmarProduto& confirmar,
                                                 const std::function<int()>& contarComponentes) {
    // The accepted range is 0 up to but not including 100: 99 passes, 100 is refused.
    const Currency margem = p.numero(QStringLiteral("MARGEM"));
    if (margem >= Currency::fromInt(100))
        return falha(Tipo::Erro, QStringLiteral("Margem de lucro deve ser inferior a 100!"),
                     QStringLiteral("MARGEM"));
    if (margem < Currency())
        return falha(Tipo::Erro, QStringLiteral("Margem de lucro não deve ser negativa!"),
                     QStringLiteral("MARGEM"));
    const QDate inicio = dataDe(p.valor(QStringLiteral("INICIO_PROMOCAO")));
    const QDate fim = dataDe(p.valor(QStringLiteral("FIM_PROMOCAO")));
    // Compared only when both dates are filled; whether they are required is decided further down,
    // once the promotion prices are known. A promotion of a single day, with equal dates, passes.
    if (inicio.isValid() && fim.isValid() && fim < inicio)
        return falha(Tipo::Erro,
                     QStringLiteral("Data de início da promoção não pode ser maior que a data do fim!"),
                     QStringLiteral("INICIO_PROMOCAO"), PaginaPromocao);

    const EmpresaCadastro e = empresa();
    // A default result means no failure, so the check goes on only if ok() is true. The same
    // pattern serves the other partial checks.
    if (VerificacaoProduto v = duplicados(p, e, confirmar); !v.ok())
        return v;

    if (p.descricao().trimmed().isEmpty())
        return falha(Tipo::Simples, QStringLiteral("Digite a descrição!"), QStringLiteral("DESCRICAO"));
    if (p.precoVenda().isZero())
        return falha(Tipo::Simples, QStringLiteral("Digite o preço venda!"), QStringLiteral("PR_VENDA"));
    if (p.unidade().trimmed().isEmpty())
        return falha(Tipo::Simples, QStringLiteral("Digite a Unidade!"), QStringLiteral("UNIDADE"));
    if (vazio(p.valor(QStringLiteral("GRUPO"))))
        return falha(Tipo::Simples, QStringLiteral("Selecione o Grupo!"), QStringLiteral("GRUPO"));
    // Stored as 0 so that the save and later price calculations don't meet a null.
    if (p.valor(QStringLiteral("MARGEM")).isNull())
        p.definir(QStringLiteral("MARGEM"), 0);

    // The limit itself is allowed: 999999 passes and 1000000 is refused, for the current stock and
    // the minimum alike.
    const Quantidade limite = Quantidade::fromInt(999999);
    const struct {
        const char* coluna;
        const char* vazio;
        const char* invalido;
    } estoques[] = {{"QTD_ATUAL", "Digite o estoque atual!", "Campo Estoque Atual com valor inválido!"},
                    {"QTD_MIN", "Digite o estoque mínimo!", "Campo Estoque Minímo com valor inválido!"}};
    for (const auto& q : estoques) {
        const QString coluna = QString::fromLatin1(q.coluna);
        // An empty stock is refused rather than taken as 0: the user has to type the zero. The
        // texts go through fromUtf8 because they hold accented letters.
        if (vazio(p.valor(coluna)))
            return falha(Tipo::Informacao, QString::fromUtf8(q.vazio), coluna);
        if (quantidadeDe(p.valor(coluna)) > limite)
            return falha(Tipo::Informacao, QString::fromUtf8(q.invalido), coluna);
    }
    const Currency zero;
    // The wholesale promotion price takes part in both rules that follow: it needs a wholesale
    // quantity and also the promotion dates. With a price of 8,00, a quantity of 0 and no dates,
    // the quantity is asked for first.
    const Currency promoAtacado = p.numero(QStringLiteral("PRECO_PROMO_ATACADO"));
    if ((p.numero(QStringLiteral("PRECO_ATACADO")) > zero || promoAtacado > zero) &&
        p.numero(QStringLiteral("QTD_ATACADO")).isZero())
        return falha(Tipo::Informacao, QStringLiteral("Digite a qtd. atacado!"),
                     QStringLiteral("QTD_ATACADO"));
    // Both dates are required once either promotion price is above zero. Without such a price they
    // may stay empty.
    if ((p.numero(QStringLiteral("PRECO_PROMO_VAREJO")) > zero || promoAtacado > zero) &&
        (!inicio.isValid() || !fim.isValid()))
        return falha(Tipo::Informacao, QStringLiteral("Digite a data início e data fim de promoção!"),
                     QStringLiteral("INICIO_PROMOCAO"), PaginaPromocao);
    // Together with the rule in finais that a fractional product can't have the unit "UN", this
    // means that a kit can never be fractional.
    if (p.kit() && p.unidade() != QLatin1String("UN"))
        return falha(Tipo::Informacao, QStringLiteral("Unidade inválida para produto Combo/Kit!"),
                     QStringLiteral("UNIDADE"));
    // A kit skips the tax checks, including NCM and CFOP, and goes straight to the final rules.
    if (!p.kit()) {
        if (VerificacaoProduto v = fiscais(p, e); !v.ok())
            return v;
        if (VerificacaoProduto v = situacaoDoCst(p, e, confirmar); !v.ok())
            return v;
    }
    return finais(p, foto, e, contarComponentes);
}

// Looks for clashes in barcode, reference and description, in this order. The first two refuse the
// product; an equal description is only asked about, since different products may share one.
VerificacaoProduto CadastroProduto::duplicados(Produto& p, const EmpresaCadastro& e,
                                               const ConfirmarProduto& confirmar) {
    const int codigo = p.codigo();
    const QString barra = p.texto(QStringLiteral("CODBARRA")).trimmed();
    // Only a barcode that codigoBarrasVerificavel accepts is validated and searched for
    // duplicates; others pass without either.
    if (!barra.isEmpty() && codigoBarrasVerificavel(barra)) {
        if (e.informarGtin) {
            // ValidarGTIN returns the error text, empty for a valid code. It is called only if the
            // company has chosen to inform the GTIN.
            const QString erro = validador::ValidarGTIN(barra);
            if (!erro.isEmpty()) {
                // The rejected code is taken out of the product itself, so the form must show the
                // product's value again. `barra` still holds the old text, but the method returns
                // before using it.
                p.definir(QStringLiteral("CODBARRA"), QString());
                GravaLog(QStringLiteral("Erro -193: ") + erro);
                return falha(Tipo::Erro, erro + QStringLiteral("\r\nEntre em contato com o suporte técnico!"),
                             QStringLiteral("CODBARRA"));
            }
        }
        if (const auto outro = outroCom(QStringLiteral("CODBARRA"), barra, codigo))
            return falha(Tipo::Simples,
                         QStringLiteral("Já existe um produto cadastrado com este código de barras!\r\n") +
                             *outro,
                         QStringLiteral("CODBARRA"));
    }
    const QString referencia = p.texto(QStringLiteral("REFERENCIA")).trimmed();
    // Many products may have no reference, so an empty one is not compared.
    if (!referencia.isEmpty())
        if (const auto outro =
                outroCom(QStringLiteral("REFERENCIA"), p.valor(QStringLiteral("REFERENCIA")), codigo))
            return falha(Tipo::Simples,
                         QStringLiteral("Já existe um produto cadastrado com esta referência!\r\n") + *outro,
                         QStringLiteral("REFERENCIA"));
    // The question is asked only when a duplicate was found, as the second operand is not reached
    // otherwise. A "no" gives Desistiu with an empty message: the user has just answered and needs
    // no further notice.
    if (outroCom(QStringLiteral("DESCRICAO"), p.descricao(), codigo) &&
        !confirmar(
            QStringLiteral("Já existe um produto cadastrado com esta descrição!\r\nDeseja continuar?")))
        return falha(Tipo::Desistiu, QString(), QStringLiteral("DESCRICAO"));
    return {};
}

VerificacaoProduto CadastroProduto::situacaoDoCst(const Produto& p, const EmpresaCadastro& e,
                                                  const ConfirmarProduto& confirmar) {
    // "Tributado" with a CST of an untaxed operation (exempt, not taxed, suspended, or taxed before by
    // substitution) is asked about: one of the two was likely chosen by mistake.
    if (!e.usaCst() || p.texto(QStringLiteral("SITUACAO_TRIBUTARIA")) != QLatin1String("T"))
        return {};
    const QString cst = p.texto(QStringLiteral("CSTICMS")).trimmed();
    // These are the last two digits of the CST; the first one tells the origin of the goods and is
    // cut off by mid(1). So "060" and "160" both give "60" and are asked about, while "000" gives
    // "00" and passes.
    static const QStringList semTributo = {QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("41"),
                                           QStringLiteral("50"), QStringLiteral("60")};
    if (cst.size() != 3 || !semTributo.contains(cst.mid(1)))
        return {};
    if (confirmar(QStringLiteral("A Situação Tributária é Tributado, mas o CST %1 não é de operação "
                                 "tributada.\r\nDeseja gravar assim mesmo?")
                      .arg(cst)))
        return {};
    return falha(Tipo::Desistiu, QString(), QStringLiteral("CSTICMS"), PaginaImpostos);
}

// Checks the tax fields that a product outside a kit needs, general ones first and then those that
// depend on the company's tax regime or state.
VerificacaoProduto CadastroProduto::fiscais(Produto& p, const EmpresaCadastro& e) {
    // Comes first because the choice between CSOSN and CST below depends on the regime.
    if (e.crt == 0)
        return falha(Tipo::Atencao, QStringLiteral("Informe o Regime Tributário da Empresa!"));
    if (vazio(p.valor(QStringLiteral("NCM"))))
        return falha(Tipo::Informacao, QStringLiteral("Informe o NCM!"), QStringLiteral("NCM"));
    // CEST is required only for products for which exigeCest says so.
    if (exigeCest(p) && vazio(p.valor(QStringLiteral("CEST"))))
        return falha(Tipo::Informacao, QStringLiteral("Informe o CEST!"), QStringLiteral("CEST"));
    // Only a null counts as missing, so an origin of 0 is accepted.
    if (p.valor(QStringLiteral("ORIGEM")).isNull())
        return falha(Tipo::Informacao, QStringLiteral("Informe a Origem Mercadoria!"),
                     QStringLiteral("ORIGEM"), PaginaImpostos);
    static const QStringList situacoes = {QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("I"),
                                          QStringLiteral("N")};
    if (!situacoes.contains(p.texto(QStringLiteral("SITUACAO_TRIBUTARIA"))))
        return falha(Tipo::Informacao, QStringLiteral("Informe a Situação Tributária!"),
                     QStringLiteral("SITUACAO_TRIBUTARIA"), PaginaImpostos);

    // Read once and used for both CFOP fields. It holds active codes only, so a CFOP that was
    // deactivated is reported as not found.
    const QList<Opcao> cfops = opcoes(ListaProduto::Cfop);
    // Compares as text. This works because lerOpcoes trimmed the listed codes and the callers trim
    // the typed one.
    const auto ativo = [&cfops](const QString& codigo) {
        for (const Opcao& o : cfops)
            if (o.codigo == codigo)
                return true;
        return false;
    };
    const QString cfop = p.texto(QStringLiteral("CFOP")).trimmed();
    // The CFOP inside the state is mandatory: an empty one has length 0 and fails here. A wrong
    // length gets its own message, apart from a code that is well formed but unknown.
    if (cfop.size() != 4)
        return falha(Tipo::Atencao, QStringLiteral("CFOP Dentro do Estado inválido!"), QStringLiteral("CFOP"),
                     PaginaImpostos);
    if (!ativo(cfop))
        return falha(Tipo::Atencao, QStringLiteral("CFOP Dentro do Estado não encontrado!"),
                     QStringLiteral("CFOP"), PaginaImpostos);
    // The CFOP for other states is optional, but once filled it must meet the same demands.
    if (!vazio(p.valor(QStringLiteral("CFOP_EXTERNO")))) {
        const QString fora = p.texto(QStringLiteral("CFOP_EXTERNO")).trimmed();
        bool numero = false;
        // Only the success flag is of interest, not the number: "6102" passes, "61A2" does not.
        fora.toInt(&numero);
        if (fora.size() != 4 || !numero)
            return falha(Tipo::Atencao, QStringLiteral("CFOP Fora do Estado inválido!"),
                         QStringLiteral("CFOP_EXTERNO"), PaginaImpostos);
        if (!ativo(fora))
            return falha(Tipo::Atencao, QStringLiteral("CFOP Fora do Estado não encontrado!"),
                         QStringLiteral("CFOP_EXTERNO"), PaginaImpostos);
    }
    // Regimes 1 and 4 describe ICMS with a CSOSN, and regime 2 must have a valid CST here. The two
    // conditions exclude each other.
    if ((e.crt == 1 || e.crt == 4) && vazio(p.valor(QStringLiteral("CSOSN"))))
        return falha(Tipo::Informacao, QStringLiteral("Informe o CSOSN Dentro do Estado!"),
                     QStringLiteral("CSOSN"), PaginaImpostos);
    if (e.crt == 2 && !cstIcmsValido(p.texto(QStringLiteral("CSTICMS")).trimmed()))
        return falha(Tipo::Atencao, QStringLiteral("CST ICMS inválido!"), QStringLiteral("CSTICMS"),
                     PaginaImpostos);
    if (vazio(p.valor(QStringLiteral("CSTS"))))
        return falha(Tipo::Atencao, QStringLiteral("PIS/COFINS Saída inválido!"), QStringLiteral("CSTS"),
                     PaginaImpostos);
    // Two indicators asked for in Santa Catarina only. They are on the basic data page, unlike the
    // other fields of this method that name a page.
    if (e.santaCatarina()) {
        if (vazio(p.valor(QStringLiteral("IAT"))))
            return falha(Tipo::Informacao,
                         QStringLiteral("Selecione o IAT (Indicador de Arredondamento ou Truncamento)!"),
                         QStringLiteral("IAT"), PaginaBasicos);
        if (vazio(p.valor(QStringLiteral("IPPT"))))
            return falha(Tipo::Informacao,
                         QStringLiteral("Selecione o IPPT (Indicador de Produção Própria ou de Terceiro)!"),
                         QStringLiteral("IPPT"), PaginaBasicos);
    }
    // Reached only when all tax checks have passed, so a refused product doesn't get this default.
    if (p.valor(QStringLiteral("ALIQ_IS")).isNull())
        p.definir(QStringLiteral("ALIQ_IS"), 0);
    return {};
}

// The last rules, for kits and other products alike: photo size, fractions, kit stock and fuel
// data.
VerificacaoProduto CadastroProduto::finais(Produto& p, const QSize& foto, const EmpresaCadastro& e,
                                           const std::function<int()>& contarComponentes) {
    // Each side is tested on its own: 600 x 600 passes, 601 x 10 does not. A default QSize, as for
    // no photo, has sides of -1 and passes.
    if (foto.width() > 600 || foto.height() > 600)
        return falha(Tipo::Atencao, QStringLiteral("Tamanho da imagem deve ser no máximo 600 x 600px!"),
                     QStringLiteral("FOTO"));
    // Must come before the flag is tested and saved, so that the product always leaves here with a
    // definite value.
    if (p.valor(QStringLiteral("FRACIONADO")).isNull())
        p.definir(QStringLiteral("FRACIONADO"), QStringLiteral("N"));
    if (p.flag(QStringLiteral("FRACIONADO")) && p.unidade() == QLatin1String("UN"))
        return falha(Tipo::Atencao, QStringLiteral("Produto fracionado não pode ser vendido unitário!"),
                     QStringLiteral("UNIDADE"));
    // A kit has no stock of its own, so both its current stock and its minimum must not be above
    // zero.
    if (p.kit()) {
        if (quantidadeDe(p.valor(QStringLiteral("QTD_MIN"))) > Quantidade())
            return falha(Tipo::Atencao,
                         QStringLiteral("Produto com composição não controla quantidade de estoque mínimo!"),
                         QStringLiteral("QTD_MIN"));
        if (p.estoque() > Quantidade())
            return falha(Tipo::Atencao,
                         QStringLiteral("Produto com composição não controla quantidade em estoque!"),
                         QStringLiteral("QTD_ATUAL"));
        // Asked last and for kits only, because one of the two counters runs a query.
        if (contarComponentes() == 0)
            return falha(Tipo::Atencao, QStringLiteral("Adicione itens para a composição do produto!"));
    }
    if (p.flag(QStringLiteral("COMBUSTIVEL"))) {
        if (vazio(p.valor(QStringLiteral("ANP"))))
            return falha(Tipo::Atencao, QStringLiteral("Informe o Código ANP!"), QStringLiteral("ANP"));
        // The gas mixture is required only for this application type. The ANP code above is
        // required for any fuel.
        if (e.tipoAplicativo == QLatin1String("N")) {
            const struct {
                const char* coluna;
                const char* mensagem;
            } gas[] = {
                {"GLP", "Informe o GLP (%)"}, {"GNN", "Informe o GNn (%)"}, {"GNI", "Informe o GNi (%)"}};
            // Null and 0 are different here: a part that isn't in the mixture must be typed as 0.
            // The messages have no accented letters, so fromLatin1 reads them correctly.
            for (const auto& g : gas)
                if (p.valor(QString::fromLatin1(g.coluna)).isNull())
                    return falha(Tipo::Atencao, QString::fromLatin1(g.mensagem),
                                 QString::fromLatin1(g.coluna));
            // The sum must match exactly: 100 + 0 + 0 and 50 + 30 + 20 pass, while three times
            // 33,33 gives 99,99 and is refused.
            if (p.numero(QStringLiteral("GLP")) + p.numero(QStringLiteral("GNN")) +
                    p.numero(QStringLiteral("GNI")) !=
                Currency::fromInt(100))
                return falha(Tipo::Atencao,
                             QStringLiteral("A soma dos campos GLP, GNn e GNi devem ser iguais à 100 (%))"),
                             QStringLiteral("GLP"));
            if (p.numero(QStringLiteral("PESO_LIQ")).isZero())
                return falha(Tipo::Atencao, QStringLiteral("Informe o Valor Partida"),
                             QStringLiteral("PESO_LIQ"));
            // Tested for null, so a typed rate of 0 is accepted, unlike PESO_LIQ just above, where
            // 0 counts as missing.
            if (p.valor(QStringLiteral("ADREMICMSRET")).isNull())
                return falha(Tipo::Atencao, QStringLiteral("Informe a Alíquota ADREM ICMS"),
                             QStringLiteral("ADREMICMSRET"));
        }
    }
    return {};
}

// Stores the product's row alone, after stamping it with date and user. A session without a user,
// with a number of 0 or less, stores null and not a code that matches nobody.
void CadastroProduto::gravar(Produto& p, bool novo, const QDate& hoje, const Produto* lido) {
    p.definir(QStringLiteral("DT_ALTERADO"), hoje);
    p.definir(QStringLiteral("ID_USUARIO"), m_sessao.usuario > 0 ? QVariant(m_sessao.usuario) : QVariant());
    // The key reserved when the product was created is the one stored: never taken again here.
    m_produtos.gravar(p, novo, hoje, lido);
}

// Saves the product with everything attached to it. `estoqueAnterior` and `custoAnterior` are the
// values from when editing began; they show what the user changed. The steps share one
// transaction, so their order matters only among themselves.
void CadastroProduto::gravar(Produto& p, bool novo, const QDate& hoje, const SatelitesProduto& satelites,
                             Quantidade estoqueAnterior, Currency custoAnterior, const Produto* lido) {
    Transacao t(m_conexao);
    // For a new product the whole typed stock is the difference. For an edit opened at 10 and
    // typed as 15 it is 5; if a sale took 2 meanwhile, the stock goes from 8 to 13. The movement
    // takes a positive quantity and a letter, "E" for in and "S" for out, so a negative difference
    // is turned round.
    const Quantidade diferenca = p.estoque() - (novo ? Quantidade() : estoqueAnterior);
    // An edit moves the stock by what was typed since editing began, on top of what others moved meanwhile
    // (before the row is written, so that its digests see the stock as it ends).
    if (!novo && !diferenca.isZero())
        TDMEstoque(m_conexao, m_sessao)
            .AtualizaEstoque(p.codigo(), diferenca > Quantidade() ? diferenca : -diferenca, Quantidade(),
                             diferenca > Quantidade() ? QStringLiteral("E") : QStringLiteral("S"),
                             QStringLiteral("R"));
    // The product's row goes before its satellites, which refer to it by code.
    gravar(p, novo, hoje, lido);
    gravarSatelites(p, satelites);
    // Uses the same difference as the stock movement, so the adjustment record agrees with it. For
    // a new product it records the opening stock.
    lancarAcerto(p.codigo(), diferenca, hoje);
    // A new product can't be part of a kit yet, so only an edit with a changed cost has kits to
    // update.
    if (!novo && p.numero(QStringLiteral("PR_CUSTO")) != custoAnterior)
        repassarCusto(p);
    // Everything above becomes permanent here at once. An exception on the way skips this line,
    // for instance the one that repassarCusto throws again.
    t.commit();
}

// Writes the changes of the three lists, removals before additions, so that an item removed and
// then added again ends up stored. It opens no transaction of its own and relies on the caller's.
void CadastroProduto::gravarSatelites(const Produto& p, const SatelitesProduto& s) {
    const int produto = p.codigo();
    // Adds the product's code as :P to each statement, so no deletion or update can reach rows of
    // another product. The values are taken by copy because the list is extended.
    const auto executar = [this, produto](const char* sql, Parametros valores) {
        valores.emplace_back(QStringLiteral(":P"), produto);
        m_conexao.executar(QString::fromLatin1(sql), valores);
    };
    // Variants go with GRADE "N" (the product's save removed them).
    if (p.temGrade()) {
        for (int codigo : s.gradeRemovida)
            executar("DELETE FROM PRODUTO_GRADE WHERE CODIGO = :C AND FK_PRODUTO = :P",
                     {{QStringLiteral(":C"), codigo}});
        for (const LinhaGrade& g : s.grade) {
            // A code above 0 belongs to a stored row, which is written only if it was changed. A
            // code of 0 marks a new row, which is written in any case.
            if (g.codigo > 0 && !g.alterada)
                continue;
            // A new key is drawn only for a new row; a stored one keeps its code.
            const int codigo = g.codigo > 0
                                   ? g.codigo
                                   : static_cast<int>(proximaChave(m_conexao, QStringLiteral("PRODUTO_GRADE"),
                                                                   QStringLiteral("CODIGO")));
            // Both statements use the same parameter names, so one list of values serves either.
            executar(
                g.codigo > 0
                    ? "UPDATE PRODUTO_GRADE SET DESCRICAO = :D, QTD = :Q, PRECO = :PR WHERE CODIGO = :C "
                      "AND FK_PRODUTO = :P"
                    : "INSERT INTO PRODUTO_GRADE (DESCRICAO, QTD, PRECO, CODIGO, FK_PRODUTO) VALUES (:D, "
                      ":Q, :PR, :C, :P)",
                {{QStringLiteral(":D"), g.descricao},
                 {QStringLiteral(":Q"), g.qtd.toString()},
                 {QStringLiteral(":PR"), g.preco.toString(2)},
                 {QStringLiteral(":C"), codigo}});
        }
    }
    // Serials are handled whatever the GRADE flag says.
    for (int codigo : s.seriaisRemovidos)
        executar("DELETE FROM PRODUTO_SERIAL WHERE CODIGO = :C AND ID_PRODUTO = :P",
                 {{QStringLiteral(":C"), codigo}});
    for (const LinhaSerial& n : s.seriais) {
        if (n.codigo > 0 && !n.alterada)
            continue;
        const int codigo = n.codigo > 0
                               ? n.codigo
                               : static_cast<int>(proximaChave(m_conexao, QStringLiteral("PRODUTO_SERIAL"),
                                                               QStringLiteral("CODIGO")));
        // An update touches the number alone, so the sale document and the write-off date of a
        // serial already sold are kept. Numbers are stored in upper case.
        executar(n.codigo > 0
                     ? "UPDATE PRODUTO_SERIAL SET NUMERO_SERIE = :N WHERE CODIGO = :C AND ID_PRODUTO = :P"
                     : "INSERT INTO PRODUTO_SERIAL (NUMERO_SERIE, CODIGO, ID_PRODUTO) VALUES (:N, :C, :P)",
                 {{QStringLiteral(":N"), n.numeroSerie.toUpper()}, {QStringLiteral(":C"), codigo}});
    }
    // Here the code removed is the component's product code, not a key of the line, because a line
    // is identified by kit and component.
    for (int componente : s.composicaoRemovida)
        executar("DELETE FROM PRODUTO_COMPOSICAO WHERE ID_PRODUTO = :C AND FK_PRODUTO = :P",
                 {{QStringLiteral(":C"), componente}});
    // Lines have no mark for "changed", so each is written again. MATCHING finds the stored line
    // by kit and component and overwrites it, so there are never two lines for one pair; if the
    // list names a component twice, the last one stays.
    for (const LinhaComposicao& c : s.composicao)
        executar(
            "UPDATE OR INSERT INTO PRODUTO_COMPOSICAO (ID_PRODUTO, QUANTIDADE, PRECO, TOTAL, FK_PRODUTO) "
            "VALUES (:C, :Q, :PR, :T, :P) MATCHING (FK_PRODUTO, ID_PRODUTO)",
            {{QStringLiteral(":C"), c.idProduto},
             {QStringLiteral(":Q"), c.quantidade.toString()},
             {QStringLiteral(":PR"), c.preco.toString(2)},
             {QStringLiteral(":T"), c.total.toString(2)}});
}

// Records a stock change as an adjustment: 5 becomes an entry "E" of 5, and -3 an exit "S" of 3.
// With no change there is no record.
void CadastroProduto::lancarAcerto(int produto, Quantidade diferenca, const QDate& hoje) {
    if (diferenca.isZero())
        return;
    const bool entrada = diferenca > Quantidade();
    inserirAcerto(m_conexao, produto, hoje, entrada ? QStringLiteral("E") : QStringLiteral("S"),
                  entrada ? diferenca : -diferenca, Quantidade());
}

// Carries the new PR_CUSTO2 of a component into each kit that uses it: first the component's line,
// then the kit's cost and sale price. It runs inside the caller's transaction and expects the
// product's row and components to be written already.
void CadastroProduto::repassarCusto(const Produto& p) {
    try {
        const Currency custo = p.numero(QStringLiteral("PR_CUSTO2"));
        // The kits are read to the end before the loop, because the loop updates the same table
        // that this query reads.
        QList<int> kits;
        Consulta k(
            m_conexao,
            QStringLiteral("SELECT DISTINCT FK_PRODUTO FROM PRODUTO_COMPOSICAO WHERE ID_PRODUTO = :P"));
        k.bind(QStringLiteral(":P"), p.codigo()).executar();
        while (k.proximo())
            kits << static_cast<int>(k.inteiro(QStringLiteral("FK_PRODUTO")));
        for (int kit : kits) {
            // The kit's cost is added up anew. If the component's line has quantity 2 and the new
            // cost is 15,00, it counts 30,00; other lines with stored totals of 10,00 and 5,50
            // bring the sum to 45,50.
            Currency soma;
            Consulta linhas(m_conexao,
                            QStringLiteral("SELECT ID_PRODUTO, QUANTIDADE, TOTAL FROM PRODUTO_COMPOSICAO "
                                           "WHERE FK_PRODUTO = :K"));
            linhas.bind(QStringLiteral(":K"), kit).executar();
            Currency total;
            while (linhas.proximo()) {
                if (linhas.inteiro(QStringLiteral("ID_PRODUTO")) == p.codigo()) {
                    // Kept apart from the sum because it is also stored as the line's new total
                    // below. The stored total of this line is still the old one and must not be
                    // added.
                    total = totalItem(quantidadeDe(linhas.valor(QStringLiteral("QUANTIDADE"))), custo);
                    soma += total;
                } else
                    soma += linhas.moeda(QStringLiteral("TOTAL"));
            }
            m_conexao.executar(QStringLiteral("UPDATE PRODUTO_COMPOSICAO SET PRECO = :C, TOTAL = :T WHERE "
                                              "FK_PRODUTO = :K AND ID_PRODUTO = :P"),
                               {{QStringLiteral(":C"), custo.toString(2)},
                                {QStringLiteral(":T"), total.toString(2)},
                                {QStringLiteral(":K"), kit},
                                {QStringLiteral(":P"), p.codigo()}});
            Consulta m(m_conexao, QStringLiteral("SELECT MARGEM FROM PRODUTO WHERE CODIGO = :K"));
            m.bind(QStringLiteral(":K"), kit).executar();
            // A temporary product that holds only the kit's margin, enough for
            // aplicarCustoComposicao to work out cost and sale price from the sum. It is never
            // saved; three of its values are copied to the kit's row.
            Produto preco(QVariantMap{{QStringLiteral("MARGEM"), m.proximo() ? m.valor(0) : QVariant()}});
            aplicarCustoComposicao(preco, soma);
            // Neither the kit's price date nor its row digests change here.
            m_conexao.executar(
                QStringLiteral("UPDATE PRODUTO SET PR_CUSTO = :C, PR_CUSTO2 = :C2, PR_VENDA = :V "
                               "WHERE CODIGO = :K"),
                {{QStringLiteral(":C"), preco.numero(QStringLiteral("PR_CUSTO")).toString(2)},
                 {QStringLiteral(":C2"), preco.numero(QStringLiteral("PR_CUSTO2")).toString(2)},
                 {QStringLiteral(":V"), preco.numero(QStringLiteral("PR_VENDA")).toString(2)},
                 {QStringLiteral(":K"), kit}});
        }
    } catch (const Erro& e) {
        // Logged and thrown again with the same prefix, so the message on screen can be found in
        // the log. The save stops here and doesn't reach its commit.
        GravaLog(QStringLiteral("Erro -80: ") + e.mensagem());
        throw Erro(QStringLiteral("Erro -80: ") + e.mensagem());
    }
}

// Cleans up after a new product that was given up: deletes variants already stored under its
// reserved code and gives the code back. If the product was saved after all, nothing is touched.
void CadastroProduto::descartarNovo(int codigo) {
    Transacao t(m_conexao);
    Consulta c(m_conexao, QStringLiteral("SELECT COUNT(*) FROM PRODUTO WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    // If the count can't be read, the product is taken as saved, the choice that deletes nothing.
    const bool guardado = !c.proximo() || c.valor(0).toInt() != 0;
    if (!guardado)
        m_conexao.executar(QStringLiteral("DELETE FROM PRODUTO_GRADE WHERE FK_PRODUTO = :C"),
                           {{QStringLiteral(":C"), codigo}});
    t.commit();
    // The code is released only after the deletion is committed, so that whoever gets it next
    // finds no variants left from this one.
    if (!guardado)
        m_produtos.liberar(codigo);
}

} // namespace ortaga::catalogo
