/*
 * Translates people and carrier records to and from column-name maps, and column names to the form
 * fields they belong to. Each linha overload builds a row, and pessoa, contato, transportadora and
 * motorista rebuild a record from one through Leitor, which turns nulls into empty values.
 * comValores chains the two directions: it writes the record out as a row, lays the given values
 * over it and reads the result back. A column therefore has to appear in both directions, or its
 * field falls back to its default on that trip. Nothing here touches the database or keeps state
 * beyond two constant lookup tables.
 */
#include "Registros.h"

#include "Conexao.h"

#include <QHash>

namespace ortaga::pessoas {

namespace {

// Column names here are plain ASCII literals, so the Latin-1 conversion is exact. Both the writers
// and the readers go through it, which keeps their keys the same QString.
QString c(const char* coluna) {
    return QString::fromLatin1(coluna);
}

// Tests isNull, not isEmpty: QString() becomes a null column, while a non-null "" is stored as an
// empty text.
QVariant texto(const QString& s) {
    return s.isNull() ? QVariant() : QVariant(s);
}

// An invalid QDate would otherwise travel as a date value; the bare QVariant makes the column
// null, and Leitor::data turns that back into a null QDate.
QVariant data(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

// Flags are written as "S" or "N" and never as null; Leitor::marca is the inverse.
QVariant marca(bool ligada) {
    return ligada ? QStringLiteral("S") : QStringLiteral("N");
}

// Reading a row back: what the table or a lookup holds, null as the empty value.
struct Leitor {
    // Held by reference, so the map has to outlive the reader. The functions below keep both
    // within one call.
    const QVariantMap& l;
    // A column missing from the map gives an invalid QVariant, which the other readers treat like
    // a null: a partial row is accepted and leaves empty values.
    QVariant valor(const char* coluna) const { return l.value(c(coluna)); }
    QString texto(const char* coluna) const {
        const QVariant v = valor(coluna);
        return v.isNull() ? QString() : v.toString();
    }
    // Null, missing and non-numeric values all give 0, so a stored 0 and a null cannot be told
    // apart afterwards.
    int inteiro(const char* coluna) const { return valor(coluna).toInt(); }
    QDate data(const char* coluna) const {
        const QVariant v = valor(coluna);
        return v.isNull() ? QDate() : v.toDate();
    }
    // Trimmed so that a blank-padded "S " still counts. Everything else is false, including null,
    // "N" and a lower-case "s".
    bool marca(const char* coluna) const { return texto(coluna).trimmed() == QLatin1String("S"); }
    Currency moeda(const char* coluna) const { return paraMoeda(valor(coluna)); }
};

// Row keys are upper case and QVariantMap compares case-sensitively, so "uf" would otherwise sit
// beside "UF" instead of replacing it. If two keys differ only in case, the later in map order
// wins: with "CEP" and "cep" that is "cep", as capitals sort first.
QVariantMap maiusculas(const QVariantMap& valores) {
    QVariantMap r;
    for (auto it = valores.begin(); it != valores.end(); ++it)
        r.insert(it.key().toUpper(), it.value());
    return r;
}

// Starts from the full row of the record, so columns that valores does not name keep their value.
// A null in valores does replace the old value and empties the field, while a column the record
// does not know enters the map but is never read.
template <class Registro> Registro sobre(const QVariantMap& base, const QVariantMap& valores) {
    QVariantMap l = base;
    const QVariantMap v = maiusculas(valores);
    for (auto it = v.begin(); it != v.end(); ++it)
        l.insert(it.key(), it.value());
    // Resolved at compile time, since the two readers return different types. A third record type
    // needs its own branch here: the else branch returns a TransportadoraCadastro.
    if constexpr (std::is_same_v<Registro, Pessoa>)
        return internal::pessoa(l);
    else
        return internal::transportadora(l);
}

} // namespace

namespace internal {

// Several columns are named differently from their fields: documento goes to CNPJ even when it
// holds a CPF, email to EMAIL1, credenciadora to ADM and contribuinte to ISENTO. Whole numbers are
// written as they are, so a codMun of 0 is stored as 0, not null. Money goes out as text with two
// decimals. An empty foto or obs becomes null even if it is not a null value, unlike the other
// texts, and an unset referencia is null too.
QVariantMap linha(const Pessoa& p) {
    return {{c("CODIGO"), p.codigo},
            {c("EMPRESA"), p.empresa},
            {c("TIPO"), texto(p.tipo)},
            {c("CNPJ"), texto(p.documento)},
            {c("IE"), texto(p.ie)},
            {c("RAZAO"), texto(p.razao)},
            {c("FANTASIA"), texto(p.fantasia)},
            {c("ENDERECO"), texto(p.endereco)},
            {c("NUMERO"), texto(p.numero)},
            {c("COMPLEMENTO"), texto(p.complemento)},
            {c("BAIRRO"), texto(p.bairro)},
            {c("CODMUN"), p.codMun},
            {c("MUNICIPIO"), texto(p.municipio)},
            {c("UF"), texto(p.uf)},
            {c("CEP"), texto(p.cep)},
            {c("FONE1"), texto(p.fone1)},
            {c("FONE2"), texto(p.fone2)},
            {c("CELULAR1"), texto(p.celular1)},
            {c("CELULAR2"), texto(p.celular2)},
            {c("WHATSAPP"), texto(p.whatsapp)},
            {c("EMAIL1"), texto(p.email)},
            {c("FOTO"), p.foto.isEmpty() ? QVariant() : QVariant(p.foto)},
            {c("SEXO"), texto(p.sexo)},
            {c("DT_NASC"), data(p.dtNasc)},
            {c("ECIVIL"), texto(p.estadoCivil)},
            {c("LIMITE"), p.limite.toString(2)},
            {c("OBS"), p.obs.isEmpty() ? QVariant() : QVariant(p.obs)},
            {c("ATIVO"), marca(p.ativo)},
            {c("CLI"), marca(p.cliente)},
            {c("FORN"), marca(p.fornecedor)},
            {c("FUN"), marca(p.funcionario)},
            {c("ADM"), marca(p.credenciadora)},
            {c("PARC"), marca(p.parceiro)},
            {c("MARKETPLACE"), marca(p.marketplace)},
            {c("TECNICO"), marca(p.tecnico)},
            {c("ATENDENTE"), marca(p.atendente)},
            {c("ESTRANGEIRO"), marca(p.estrangeiro)},
            {c("CCF"), marca(p.ccf)},
            {c("ISENTO"), texto(p.contribuinte)},
            {c("REGIME_TRIBUTARIO"), texto(p.regimeTributario)},
            {c("TIPO_RECEBIMENTO"), texto(p.tipoRecebimento)},
            {c("DT_ADMISSAO"), data(p.dtAdmissao)},
            {c("DT_DEMISSAO"), data(p.dtDemissao)},
            {c("SALARIO"), p.salario.toString(2)},
            {c("PAI"), texto(p.pai)},
            {c("MAE"), texto(p.mae)},
            {c("DT_CADASTRO"), data(p.dtCadastro)},
            {c("REFERENCIA"), p.referencia ? QVariant(*p.referencia) : QVariant()}};
}

// Inverse of linha(const Pessoa&), with the same column names; add or rename a column in both
// together.
Pessoa pessoa(const QVariantMap& l) {
    const Leitor r{l};
    Pessoa p;
    p.codigo = r.inteiro("CODIGO");
    p.empresa = r.inteiro("EMPRESA");
    p.tipo = r.texto("TIPO");
    p.documento = r.texto("CNPJ");
    p.ie = r.texto("IE");
    p.razao = r.texto("RAZAO");
    p.fantasia = r.texto("FANTASIA");
    p.endereco = r.texto("ENDERECO");
    p.numero = r.texto("NUMERO");
    p.complemento = r.texto("COMPLEMENTO");
    p.bairro = r.texto("BAIRRO");
    p.codMun = r.inteiro("CODMUN");
    p.municipio = r.texto("MUNICIPIO");
    p.uf = r.texto("UF");
    p.cep = r.texto("CEP");
    p.fone1 = r.texto("FONE1");
    p.fone2 = r.texto("FONE2");
    p.celular1 = r.texto("CELULAR1");
    p.celular2 = r.texto("CELULAR2");
    p.whatsapp = r.texto("WHATSAPP");
    p.email = r.texto("EMAIL1");
    // A null picture converts to an empty QByteArray, which the record takes as no picture.
    p.foto = r.valor("FOTO").toByteArray();
    p.sexo = r.texto("SEXO");
    p.dtNasc = r.data("DT_NASC");
    p.estadoCivil = r.texto("ECIVIL");
    p.limite = r.moeda("LIMITE");
    p.obs = r.texto("OBS");
    p.ativo = r.marca("ATIVO");
    p.cliente = r.marca("CLI");
    p.fornecedor = r.marca("FORN");
    p.funcionario = r.marca("FUN");
    p.credenciadora = r.marca("ADM");
    p.parceiro = r.marca("PARC");
    p.marketplace = r.marca("MARKETPLACE");
    p.tecnico = r.marca("TECNICO");
    p.atendente = r.marca("ATENDENTE");
    p.estrangeiro = r.marca("ESTRANGEIRO");
    p.ccf = r.marca("CCF");
    p.contribuinte = r.texto("ISENTO");
    p.regimeTributario = r.texto("REGIME_TRIBUTARIO");
    p.tipoRecebimento = r.texto("TIPO_RECEBIMENTO");
    p.dtAdmissao = r.data("DT_ADMISSAO");
    p.dtDemissao = r.data("DT_DEMISSAO");
    p.salario = r.moeda("SALARIO");
    p.pai = r.texto("PAI");
    p.mae = r.texto("MAE");
    p.dtCadastro = r.data("DT_CADASTRO");
    // The optional stays unset for a null or blank value, so that "none" survives the round trip.
    // A "0" is a value: it sets referencia to 0.
    if (const QVariant ref = r.valor("REFERENCIA"); !ref.isNull() && !ref.toString().trimmed().isEmpty())
        p.referencia = ref.toLongLong();
    return p;
}

// The overload is chosen by the record type. The two keys and the company are written as plain
// integers, 0 included, while the timestamp and the return date become null when invalid.
QVariantMap linha(const Contato& k) {
    return {{c("CODIGO"), k.codigo},
            {c("FK_PESSOA"), k.pessoa},
            {c("DATA_HORA"), k.dataHora.isValid() ? QVariant(k.dataHora) : QVariant()},
            {c("TITULO"), texto(k.titulo)},
            {c("MOTIVO"), texto(k.motivo)},
            {c("DATA_RETORNO"), data(k.dataRetorno)},
            {c("FK_USUARIO"), k.usuario},
            {c("FK_EMPRESA"), k.empresa}};
}

Contato contato(const QVariantMap& l) {
    const Leitor r{l};
    Contato k;
    k.codigo = r.inteiro("CODIGO");
    k.pessoa = r.inteiro("FK_PESSOA");
    // A null column converts to an invalid QDateTime, which linha writes back as null.
    k.dataHora = r.valor("DATA_HORA").toDateTime();
    k.titulo = r.texto("TITULO");
    k.motivo = r.texto("MOTIVO");
    k.dataRetorno = r.data("DATA_RETORNO");
    k.usuario = r.inteiro("FK_USUARIO");
    k.empresa = r.inteiro("FK_EMPRESA");
    return k;
}

// The carrier's table has its own names for like data: PESSOA holds the person type, NOME the
// name, and COD_CIDADE and CIDADE the city, where a person uses TIPO, RAZAO, CODMUN and MUNICIPIO.
// Values meant for one record cannot be laid over the other unchanged.
QVariantMap linha(const TransportadoraCadastro& t) {
    return {{c("CODIGO"), t.codigo},          {c("EMPRESA"), t.empresa},
            {c("PESSOA"), texto(t.pessoa)},   {c("CNPJ"), texto(t.documento)},
            {c("IE"), texto(t.ie)},           {c("NOME"), texto(t.nome)},
            {c("APELIDO"), texto(t.apelido)}, {c("ENDERECO"), texto(t.endereco)},
            {c("NUMERO"), texto(t.numero)},   {c("BAIRRO"), texto(t.bairro)},
            {c("COD_CIDADE"), t.codCidade},   {c("CIDADE"), texto(t.cidade)},
            {c("UF"), texto(t.uf)},           {c("CEP"), texto(t.cep)}};
}

// Reads the same fourteen columns the carrier's linha writes; comValores relies on that match to
// keep the fields it was not asked to change.
TransportadoraCadastro transportadora(const QVariantMap& l) {
    const Leitor r{l};
    TransportadoraCadastro t;
    t.codigo = r.inteiro("CODIGO");
    t.empresa = r.inteiro("EMPRESA");
    t.pessoa = r.texto("PESSOA");
    t.documento = r.texto("CNPJ");
    t.ie = r.texto("IE");
    t.nome = r.texto("NOME");
    t.apelido = r.texto("APELIDO");
    t.endereco = r.texto("ENDERECO");
    t.numero = r.texto("NUMERO");
    t.bairro = r.texto("BAIRRO");
    t.codCidade = r.inteiro("COD_CIDADE");
    t.cidade = r.texto("CIDADE");
    t.uf = r.texto("UF");
    t.cep = r.texto("CEP");
    return t;
}

QVariantMap linha(const Motorista& m) {
    return {{c("CODIGO"), m.codigo},    {c("FK_TRANSPORTADORA"), m.transportadora},
            {c("NOME"), texto(m.nome)}, {c("CPF"), texto(m.cpf)},
            {c("CNH"), texto(m.cnh)},   {c("VALIDADE"), data(m.validade)}};
}

// A null VALIDADE comes back as a null QDate, and a row without CODIGO leaves codigo at 0, the
// mark of a driver not yet stored.
Motorista motorista(const QVariantMap& l) {
    const Leitor r{l};
    Motorista m;
    m.codigo = r.inteiro("CODIGO");
    m.transportadora = r.inteiro("FK_TRANSPORTADORA");
    m.nome = r.texto("NOME");
    m.cpf = r.texto("CPF");
    m.cnh = r.texto("CNH");
    m.validade = r.data("VALIDADE");
    return m;
}

} // namespace internal

// The record is taken by value and a new one is returned, so the caller's stays as it was. With
// valores {"uf": "SP"} the result differs in uf alone, apart from what the row form normalises:
// limite and salario come back from two-decimal text, and an empty obs comes back null.
Pessoa comValores(Pessoa pessoa, const QVariantMap& valores) {
    return sobre<Pessoa>(internal::linha(pessoa), valores);
}

TransportadoraCadastro comValores(TransportadoraCadastro transportadora, const QVariantMap& valores) {
    return sobre<TransportadoraCadastro>(internal::linha(transportadora), valores);
}

// Case does not matter: "cnpj" and "CNPJ" both give Documento. CODMUN and MUNICIPIO share Cidade,
// because the city's code and name belong to one form field. A column outside the table, such as
// COMPLEMENTO, gives Nenhum. The table is built once, on the first call.
CampoPessoa campoPessoa(const QString& coluna) {
    static const QHash<QString, CampoPessoa> campos = {
        {c("TIPO"), CampoPessoa::Tipo},
        {c("CNPJ"), CampoPessoa::Documento},
        {c("IE"), CampoPessoa::Ie},
        {c("RAZAO"), CampoPessoa::Razao},
        {c("FANTASIA"), CampoPessoa::Fantasia},
        {c("ENDERECO"), CampoPessoa::Endereco},
        {c("NUMERO"), CampoPessoa::Numero},
        {c("BAIRRO"), CampoPessoa::Bairro},
        {c("CODMUN"), CampoPessoa::Cidade},
        {c("MUNICIPIO"), CampoPessoa::Cidade},
        {c("CEP"), CampoPessoa::Cep},
        {c("UF"), CampoPessoa::Uf},
        {c("ISENTO"), CampoPessoa::Contribuinte},
        {c("REGIME_TRIBUTARIO"), CampoPessoa::RegimeTributario},
        {c("DT_NASC"), CampoPessoa::DtNasc},
        {c("DT_ADMISSAO"), CampoPessoa::DtAdmissao},
        {c("DT_DEMISSAO"), CampoPessoa::DtDemissao},
        {c("LIMITE"), CampoPessoa::Limite},
        {c("SALARIO"), CampoPessoa::Salario},
    };
    return campos.value(coluna.toUpper(), CampoPessoa::Nenhum);
}

// Works like campoPessoa with the carrier's column names; COD_CIDADE and CIDADE both lead to
// Cidade, and NUMERO, which has no entry, gives Nenhum.
CampoTransportadora campoTransportadora(const QString& coluna) {
    static const QHash<QString, CampoTransportadora> campos = {
        {c("PESSOA"), CampoTransportadora::Pessoa},
        {c("CNPJ"), CampoTransportadora::Documento},
        {c("IE"), CampoTransportadora::Ie},
        {c("NOME"), CampoTransportadora::Nome},
        {c("ENDERECO"), CampoTransportadora::Endereco},
        {c("BAIRRO"), CampoTransportadora::Bairro},
        {c("COD_CIDADE"), CampoTransportadora::Cidade},
        {c("CIDADE"), CampoTransportadora::Cidade},
        {c("UF"), CampoTransportadora::Uf},
        {c("CEP"), CampoTransportadora::Cep},
    };
    return campos.value(coluna.toUpper(), CampoTransportadora::Nenhum);
}

} // namespace ortaga::pessoas
