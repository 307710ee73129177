/*
 * Answers the manifests' register lookups with SQL over the connection that TransporteCTe holds by
 * reference. The read methods share one path: build a Consulta, bind what the query needs, execute
 * it, and call proximo() before the helpers of the unnamed namespace turn the current row into an
 * mdfe structure. A lookup of one record gives nullopt when there is no row, and a list comes back
 * empty. Only inserirDestinatario writes, taking its key from proximaChave before the insert.
 */
#include "TransporteCTe.h"

#include "Numerador.h"

namespace ortaga::cte_docs {

namespace {

// Blank or non-numeric text gives 0, since toInt() returns 0 on failure, so callers cannot tell it
// from a stored zero.
int inteiroColuna(const Consulta& c, const char* coluna) {
    return c.texto(QLatin1String(coluna)).trimmed().toInt();
}

// Whole kilograms of a stored weight.
int quilos(const Consulta& c, const char* coluna) {
    // raw() carries the amount multiplied by Scale. Rounding first leaves whole kilograms, so the
    // integer division drops nothing: 8500.7 becomes 8501, where dividing alone would give 8500.
    return int(c.moeda(QLatin1String(coluna)).rounded(0).raw() / Currency::Scale);
}

// The braces fill mdfe::Destinatario by position, so this order must follow its members; here CEP
// comes before UF.
mdfe::Destinatario destinatarioDe(const Consulta& c) {
    auto t = [&](const char* col) { return c.texto(QLatin1String(col)).trimmed(); };
    return {inteiroColuna(c, "CODIGO"),
            t("NOME"),
            t("CNPJ"),
            t("IE"),
            t("ENDERECO"),
            t("NUMERO"),
            t("BAIRRO"),
            inteiroColuna(c, "ID_CIDADE"),
            t("CIDADE"),
            t("CEP"),
            t("UF")};
}

// A trailer gets an empty description and type 0: those two columns are read only for a tractor.
mdfe::Veiculo veiculoDe(const Consulta& c, bool cavalo) {
    auto t = [&](const char* col) { return c.texto(QLatin1String(col)).trimmed(); };
    mdfe::Veiculo v;
    v.placa = t("PLACA");
    v.descricao = cavalo ? t("DESCRICAO") : QString();
    v.uf = t("UF");
    v.renavam = t("RENAVAM");
    v.rntc = t("RNTC");
    v.tipo = cavalo ? inteiroColuna(c, "TIPO") : 0;
    v.carroceria = inteiroColuna(c, "CARROCERIA");
    v.tara = quilos(c, "TARA");
    v.peso = quilos(c, "PESO");
    return v;
}

} // namespace

std::optional<mdfe::Destinatario> TransporteCTe::destinatario(int codigo) {
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM CTE_DESTINATARIO WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    return c.proximo() ? std::optional(destinatarioDe(c)) : std::nullopt;
}

// When several recipients share the number, the one with the lowest CODIGO is returned.
std::optional<mdfe::Destinatario> TransporteCTe::destinatarioPorCnpj(const QString& cnpj) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 * FROM CTE_DESTINATARIO WHERE CNPJ = :C ORDER BY CODIGO"));
    c.bind(QStringLiteral(":C"), cnpj).executar();
    return c.proximo() ? std::optional(destinatarioDe(c)) : std::nullopt;
}

int TransporteCTe::inserirDestinatario(const mdfe::Destinatario& d, int usuario, int empresa) {
    const qint64 codigo =
        proximaChave(m_conexao, QStringLiteral("CTE_DESTINATARIO"), QStringLiteral("CODIGO"));
    int digitos = 0;
    // Letters count as well as digits, and punctuation does not: "11.222.333/0001-81" gives 14 and
    // is stored as JURÍDICA, "529.982.247-25" gives 11 and is stored as FÍSICA. An empty number
    // also ends as FÍSICA.
    for (const QChar ch : d.cnpj)
        digitos += ch.isLetterOrNumber() ? 1 : 0;
    const bool juridica = digitos == 14;
    m_conexao.executar(
        QStringLiteral("INSERT INTO CTE_DESTINATARIO (CODIGO, NOME, PESSOA, CNPJ, IE, ENDERECO, "
                       "NUMERO, BAIRRO, ID_CIDADE, CIDADE, UF, CEP, FK_EMPRESA, FK_USUARIO, ATIVO) "
                       "VALUES (:K, :N, :P, :D, :IE, :E, :NU, :B, :IC, :C, :U, :CEP, :EM, :US, 1)"),
        {{QStringLiteral(":K"), codigo},
         {QStringLiteral(":N"), d.nome.left(50)},
         {QStringLiteral(":P"), juridica ? QStringLiteral("JURÍDICA") : QStringLiteral("FÍSICA")},
         {QStringLiteral(":D"), d.cnpj.left(20)},
         {QStringLiteral(":IE"), d.ie.left(20)},
         {QStringLiteral(":E"), d.endereco.left(50)},
         {QStringLiteral(":NU"), d.numero.left(10)},
         {QStringLiteral(":B"), d.bairro.left(35)},
         {QStringLiteral(":IC"), d.idCidade},
         {QStringLiteral(":C"), d.cidade.left(35)},
         {QStringLiteral(":U"), d.uf.left(2)},
         {QStringLiteral(":CEP"), d.cep.left(8)},
         {QStringLiteral(":EM"), empresa},
         {QStringLiteral(":US"), usuario}});
    return int(codigo);
}

QList<mdfe::Destinatario> TransporteCTe::destinatarios() {
    QList<mdfe::Destinatario> r;
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM CTE_DESTINATARIO ORDER BY NOME"));
    c.executar();
    while (c.proximo())
        r << destinatarioDe(c);
    return r;
}

QList<mdfe::Veiculo> TransporteCTe::cavalos() {
    QList<mdfe::Veiculo> r;
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM VEICULOS_CAVALO ORDER BY PLACA"));
    c.executar();
    while (c.proximo())
        r << veiculoDe(c, true);
    return r;
}

QList<mdfe::Veiculo> TransporteCTe::reboques(const QString& placaCavalo) {
    QList<mdfe::Veiculo> r;
    Consulta c(m_conexao,
               QStringLiteral("SELECT * FROM VEICULOS_REBOQUE WHERE PLACA_CAVALO = :P ORDER BY CODIGO"));
    // The plate is trimmed like the one veiculoDe returns, so a plate taken from cavalos() can be
    // passed straight back.
    c.bind(QStringLiteral(":P"), placaCavalo.trimmed()).executar();
    while (c.proximo())
        r << veiculoDe(c, false);
    return r;
}

std::optional<mdfe::CTeEmitido> TransporteCTe::cte(int numero, int empresa) {
    // The CASE puts an authorised row first, and CODIGO DESC settles the rest: of row 5 with 'T'
    // and row 9 with '1', row 5 wins; with no 'T' at all, row 9 does.
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 * FROM CTE_MASTER WHERE NUMERO = :N AND FKEMPRESA = :E "
                              "AND MODELO = 57 ORDER BY CASE WHEN SITUACAO = 'T' THEN 0 ELSE 1 END, "
                              "CODIGO DESC"));
    c.bind(QStringLiteral(":N"), numero).bind(QStringLiteral(":E"), empresa).executar();
    if (!c.proximo())
        return std::nullopt;
    mdfe::CTeEmitido e;
    e.chave = c.texto(QStringLiteral("CHAVE")).trimmed();
    e.numero = inteiroColuna(c, "NUMERO");
    e.transportador = inteiroColuna(c, "FKTRANSPORTADOR");
    e.destinatario = inteiroColuna(c, "FK_DESTINATARIO");
    e.ufInicio = c.texto(QStringLiteral("UFINI")).trimmed();
    e.ufFim = c.texto(QStringLiteral("UFFIM")).trimmed();
    e.municipioInicio = inteiroColuna(c, "CODMUNINI");
    e.municipioFim = inteiroColuna(c, "CODMUNFIM");
    e.valorCarga = c.moeda(QStringLiteral("VALOR_CARGA"));
    e.quantidade = c.moeda(QStringLiteral("QTD"));
    // A row that is not authorised is returned too, so callers must look at this flag and not only
    // at whether there is a value.
    e.autorizado = c.texto(QStringLiteral("SITUACAO")).trimmed() == QLatin1String("T");
    return e;
}

} // namespace ortaga::cte_docs
