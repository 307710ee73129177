/*
 * Creates the datasets of TDados, each from its SQL and, where given, a table and key columns, and
 * hangs hooks on some of them to fill new rows, derive columns or check values. The hooks are only
 * stored here and run later, so those that use idEmpresa or Conexao see the state of TDados at
 * that moment. conjuntos() reads the members that criarConjuntos() assigns, so its pointers are of
 * use only after that has run.
 */
#include "Dados.h"

#include "ConfigPadrao.h"
#include "Programa.h"
#include "RegrasConjuntos.h"
#include "Segredos.h"

using ortaga::ConjuntoDados;

namespace {

// Keep the literals plain ASCII: fromLatin1 makes one character of each byte, so an accented
// letter saved as UTF-8 would become two.
std::unique_ptr<ConjuntoDados> novo(ortaga::Conexao& c, const char* nome, const char* sql,
                                    const char* tabela = "", QStringList chaves = {}) {
    return std::make_unique<ConjuntoDados>(c, QString::fromLatin1(nome), QString::fromLatin1(sql),
                                           QString::fromLatin1(tabela), std::move(chaves));
}

// Applies a rule written for a row to the dataset's current row.
void aplicar(ConjuntoDados& d, const std::function<void(QVariantMap&)>& regra) {
    QVariantMap l = d.linha();
    // The copy lets the loop write back only what the rule changed or added. A column the rule
    // removes from the map stays as it was in the dataset.
    const QVariantMap antes = l;
    regra(l);
    // value() gives an invalid QVariant for a missing key, so the contains() test is what catches
    // a column the rule added with an invalid value.
    for (auto it = l.begin(); it != l.end(); ++it)
        if (it.value() != antes.value(it.key()) || !antes.contains(it.key()))
            d.definir(it.key(), it.value());
}

} // namespace

// The pointers are borrowed: the members own the datasets, and running criarConjuntos() again
// would leave an earlier list dangling. A dataset added there must be added here too.
QList<ConjuntoDados*> TDados::conjuntos() const {
    QList<ConjuntoDados*> r;
    for (const Conjunto* c : {&qryEmpresa, &qryConfig, &qryTerminal, &qryParametro, &qryVersao, &qryUsuarios,
                              &qryPesqUsuario, &qryPesqEmp, &qryCidade, &qryBuscaCidade, &qryUF, &qryPaises,
                              &qryIdiomas, &qryEtq_Campos, &qryProdImpPadrao})
        r << c->get();
    return r;
}

void TDados::criarConjuntos() {
    auto commitar = [](ConjuntoDados& d) { d.commitAposAlterar = true; };

    // Both markers are SQL comments, so the statement also runs as it stands. The LEFT JOIN keeps
    // a company without a city, with null VIRTUAL_ columns.
    qryEmpresa =
        novo(Conexao, "qryEmpresa",
             "SELECT E.*, C.CODUF AS VIRTUAL_ID_UF, C.UF AS VIRTUAL_UF FROM EMPRESA E LEFT JOIN CIDADE C "
             "ON C.CODIGO = E.ID_CIDADE /*where*/ /*ordem*/",
             "EMPRESA", {"CODIGO"});
    // The state follows the city: read from CIDADE when the city changes (a new row has no joined city yet,
    // so a missing city keeps what the row holds).
    qryEmpresa->antesPostar = [](ConjuntoDados& d) {
        if (!d.campo("VIRTUAL_ID_UF").isNull())
            d.definir("ID_UF", d.campo("VIRTUAL_ID_UF"));
    };
    qryEmpresa->aoMudar["ID_CIDADE"] = [this](ConjuntoDados& d) {
        ortaga::Consulta c(Conexao, QStringLiteral("SELECT CODUF, UF FROM CIDADE WHERE CODIGO = :C"));
        c.bind(QStringLiteral(":C"), d.campo("ID_CIDADE")).executar();
        // A city code not found in CIDADE leaves the state fields as they were.
        if (!c.proximo())
            return;
        // ID_UF is not set here: antesPostar copies it from VIRTUAL_ID_UF when the row is posted.
        d.definir("VIRTUAL_ID_UF", c.valor(0));
        d.definir("VIRTUAL_UF", c.valor(1));
        d.definir("UF", c.valor(1));
    };
    qryEmpresa->aoNovoRegistro = [](ConjuntoDados& d) {
        for (const auto& [coluna, valor] : ortaga::admin::padraoEmpresa())
            d.definir(coluna, valor);
    };
    qryEmpresa->exibicao["CNPJ"] = [](const QVariant& v) { return ortaga::regras::cnpjExibicao(v); };

    qryConfig = novo(Conexao, "qryConfig", "SELECT * FROM VENDAS_PARAMETROS WHERE EMPRESA = :ID",
                     "VENDAS_PARAMETROS", {"EMPRESA"});
    // The mail password is typed in clear and stored encrypted; a row posted again keeps its stored value
    // (also an older scrambled one, which is not clear text).
    qryConfig->antesPostar = [](ConjuntoDados& d) {
        const QString senha = d.texto("EMAILSENHA");
        const QVariant antes = d.original("EMAILSENHA");
        // A null original becomes empty text in toString(), so without the null test an empty
        // password in a new row would pass for unchanged.
        if (!antes.isNull() && antes.toString() == senha)
            return;
        // Text that is already encrypted is left alone, otherwise it would be encrypted twice.
        if (!ortaga::segredoCifrado(senha))
            d.definir("EMAILSENHA", ortaga::cifrarSegredo(senha));
    };
    qryConfig->aoNovoRegistro = [this](ConjuntoDados& d) {
        ortaga::Consulta uf(Conexao, QStringLiteral("SELECT UF FROM EMPRESA WHERE CODIGO = :C"));
        uf.bind(QStringLiteral(":C"), idEmpresa).executar();
        // Without a company row the state is empty text, and the defaults are still filled in.
        const QString estado = uf.proximo() ? uf.texto(QStringLiteral("UF")) : QString();
        for (const auto& [coluna, valor] :
             ortaga::admin::padraoVendasParametros(idEmpresa, estado, ortaga::pastaPrograma()))
            d.definir(coluna, valor);
    };
    // Commits what is pending on the connection first, so a rollback after the delete can no
    // longer undo the earlier work.
    qryConfig->antesExcluir = [this](ConjuntoDados&) { Conexao.commit(); };
    qryConfig->validadores["CODIGO_ATIVACAO"] = [](const QVariant& v) {
        return ortaga::regras::validarCodigoAtivacao(v);
    };

    qryTerminal = novo(Conexao, "qryTerminal", "SELECT * FROM VENDAS_TERMINAIS WHERE NOME = :NOME",
                       "VENDAS_TERMINAIS", {"NOME"});
    qryTerminal->aoNovoRegistro = [this](ConjuntoDados& d) {
        // novoTerminal works on a map and not on a dataset, hence the detour through aplicar.
        aplicar(d, [this](QVariantMap& l) { ortaga::regras::novoTerminal(l, idEmpresa); });
    };

    qryParametro = novo(Conexao, "qryParametro", "SELECT * FROM CONFIG", "CONFIG", {"VERSAO"});
    commitar(*qryParametro);
    // Reads the same table by the same key as qryTerminal, but the parameter is :VT here and :NOME
    // there.
    qryVersao = novo(Conexao, "qryVersao", "SELECT * FROM VENDAS_TERMINAIS WHERE NOME = :VT",
                     "VENDAS_TERMINAIS", {"NOME"});
    commitar(*qryVersao);

    qryUsuarios =
        novo(Conexao, "qryUsuarios", "SELECT * FROM USUARIOS ORDER BY LOGIN", "USUARIOS", {"CODIGO"});
    qryPesqUsuario = novo(Conexao, "qryPesqUsuario", "SELECT CODIGO, LOGIN FROM USUARIOS ORDER BY LOGIN");
    qryPesqEmp = novo(Conexao, "qryPesqEmp", "SELECT CODIGO, FANTASIA FROM EMPRESA ORDER BY FANTASIA");
    qryCidade = novo(Conexao, "qryCidade", "SELECT * FROM CIDADE ORDER BY DESCRICAO", "CIDADE", {"CODIGO"});
    qryBuscaCidade = novo(Conexao, "qryBuscaCidade", "SELECT * FROM CIDADE WHERE CODIGO = :CODIGO");
    qryUF = novo(Conexao, "qryUF", "SELECT UF FROM CIDADE GROUP BY UF");
    qryPaises = novo(Conexao, "qryPaises", "SELECT * FROM PAISES ORDER BY NOME");

    qryIdiomas =
        novo(Conexao, "qryIdiomas", "SELECT * FROM IDIOMAS ORDER BY DESCRICAO", "IDIOMAS", {"CODIGO"});
    commitar(*qryIdiomas);
    qryIdiomas->aoNovoRegistro = [this](ConjuntoDados& d) {
        // The key is reserved when the row is begun, not when it is posted. With a greatest CODIGO
        // of 7 the row gets 8, or the next free value if another connection holds 8.
        d.definir("CODIGO", Numerador("IDIOMAS", "CODIGO"));
    };

    qryEtq_Campos = novo(Conexao, "qryEtq_Campos", "SELECT * FROM ETIQUETA_CAMPOS WHERE FK_ETIQUETAS = :ID",
                         "ETIQUETA_CAMPOS", {"CODIGO"});
    commitar(*qryEtq_Campos);
    // With four rows the hook returns true, with five it returns false.
    qryEtq_Campos->antesInserir = [](ConjuntoDados& d) { return d.quantidade() != 5; };
    qryEtq_Campos->aoNovoRegistro = [this](ConjuntoDados& d) {
        d.definir("CODIGO", Numerador("ETIQUETA_CAMPOS", "CODIGO"));
        d.definir("FK_ETIQUETAS", d.parametro(QStringLiteral("ID"))); // the label whose fields are shown
    };
    qryEtq_Campos->antesPostar = [](ConjuntoDados& d) {
        // CAMPO is worked out again at each post, so a value set elsewhere passes through
        // campoEtiqueta before it is stored.
        d.definir("CAMPO", ortaga::regras::campoEtiqueta(d.texto("DESCRICAO"), d.campo("CAMPO")));
    };

    qryProdImpPadrao = novo(Conexao, "qryProdImpPadrao",
                            "SELECT * FROM PRODUTO_IMPOSTOS_PADRAO WHERE EMPRESA = :EMPRESA ORDER BY CODIGO",
                            "PRODUTO_IMPOSTOS_PADRAO", {"EMPRESA", "CODIGO"});
}
