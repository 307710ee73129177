/*
 * Defines the rules for maintaining product groups, brands and fiscal benefit codes on top of
 * CadastroRegistros. Each constructor hands the base a description of its table, and the
 * overridden hooks add what differs: starting values, the field that must be filled in and, for
 * groups and brands, a check against PRODUTO before deletion. A hook refuses by throwing, so
 * returning means the row is accepted. Two static functions need no instance: one writes a
 * company's first group, the other exports groups to a JSON file.
 */
#include "Grupos.h"

#include "CatalogoInterno.h"
#include "Empresas.h"
#include "Numerador.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace ortaga {

namespace {

const QString Ativo = QStringLiteral("ATIVO");

// Takes the CST columns from colunasCst(), so the table description and the starting values in
// Beneficios::preencherNovo share one list. It runs before the base class is constructed, which
// works because colunasCst() is static.
QStringList colunasBeneficio() {
    QStringList r{Codigo, QStringLiteral("ABREVIATURA"), Descricao};
    return r + Beneficios::colunasCst();
}

} // namespace

Grupos::Grupos(Conexao& conexao, const Sessao& sessao)
    : CadastroRegistros(conexao, sessao,
                        {QStringLiteral("GRUPO"),
                         Codigo,
                         {QStringLiteral("EMPRESA"), Codigo, Descricao, Ativo},
                         {Codigo, Descricao},
                         {Codigo, Descricao}}) {}

// Uses the session's company; when the session has none (0 or less), the first one listed; and 1
// when no company is registered.
void Grupos::preencherNovo(Registro& linha) {
    int empresa = m_sessao.empresa;
    if (empresa <= 0) {
        const Lista empresas = Empresas(m_conexao).lista();
        empresa = empresas.isEmpty() ? 1 : empresas.first().codigo.toInt();
    }
    linha.definir(Ativo, QStringLiteral("S"));
    linha.definir(QStringLiteral("EMPRESA"), empresa);
}

// The flag is unnamed because the rule is the same for a new row and a changed one.
void Grupos::validarRegistro(Registro& linha, bool) {
    if (textoCampo(linha, Descricao).isEmpty())
        throw ErroCampo(Descricao, QStringLiteral("Digite a descrição!"), Mensagens::Tipo::Simples);
}

// The group is looked up by code alone, so a product of any company blocks the deletion. FIRST 1
// lets the query stop at the first product found.
void Grupos::verificarExclusao(const QVariant& chave) {
    if (existe(QStringLiteral("SELECT FIRST 1 1 FROM PRODUTO WHERE GRUPO = :CHAVE"), chave))
        throw Erro(QStringLiteral("O grupo não pode ser excluído. Grupo vinculado à um produto!"));
}

// Any group of the company counts, active or not, so a second call inserts nothing and returns
// false.
bool Grupos::criarGrupoPadrao(Conexao& conexao, int empresa) {
    Consulta c(conexao, QStringLiteral("SELECT FIRST 1 1 FROM GRUPO WHERE EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    if (c.proximo())
        return false;
    conexao.executar(QStringLiteral("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (:E, :C, "
                                    "'GERAL', 'S')"),
                     {{QStringLiteral(":E"), empresa},
                      {QStringLiteral(":C"), proximaChave(conexao, QStringLiteral("GRUPO"), Codigo)}});
    return true;
}

// Builds the document from the inside out: column definitions, rows, the table holding both, then
// the root. The four fields appear in the definitions and again in each row, so adding one means
// changing both places. The sizes 35 and 1 are only declared; longer text is written uncut.
void Grupos::exportarJson(const QList<Registro>& linhas, const QString& arquivo) {
    const auto coluna = [](const char* nome, const char* tipo, int tamanho) {
        QJsonObject c{{QStringLiteral("Name"), QLatin1String(nome)},
                      {QStringLiteral("SourceName"), QLatin1String(nome)},
                      {QStringLiteral("DataType"), QLatin1String(tipo)},
                      {QStringLiteral("Searchable"), true},
                      {QStringLiteral("AllowNull"), false},
                      {QStringLiteral("Base"), true},
                      {QStringLiteral("OInUpdate"), true},
                      {QStringLiteral("OInWhere"), true},
                      {QStringLiteral("OriginColName"), QLatin1String(nome)}};
        // A size of 0 means a type without a length, so the integer columns get neither size
        // entry.
        if (tamanho > 0) {
            c.insert(QStringLiteral("Size"), tamanho);
            c.insert(QStringLiteral("SourceSize"), tamanho);
        }
        return c;
    };
    const QJsonArray colunas{coluna("EMPRESA", "Int32", 0), coluna("CODIGO", "Int32", 0),
                             coluna("DESCRICAO", "AnsiString", 35), coluna("ATIVO", "AnsiString", 1)};
    QJsonArray registros;
    int id = 0;
    for (const Registro& l : linhas) {
        // A NULL becomes 0 or an empty text here, in keeping with AllowNull being false in the
        // definitions.
        const QJsonObject original{{QStringLiteral("EMPRESA"), l.valor(QStringLiteral("EMPRESA")).toInt()},
                                   {Codigo, l.valor(Codigo).toInt()},
                                   {Descricao, l.valor(Descricao).toString()},
                                   {Ativo, l.valor(Ativo).toString()}};
        // Rows are numbered from 0 in list order, so RowID belongs to this export and is not the
        // group's key.
        registros.append(
            QJsonObject{{QStringLiteral("RowID"), id++}, {QStringLiteral("Original"), original}});
    }
    const QJsonObject tabela{{QStringLiteral("class"), QStringLiteral("Table")},
                             {QStringLiteral("Name"), QStringLiteral("GRUPO")},
                             {QStringLiteral("SourceName"), QStringLiteral("GRUPO")},
                             {QStringLiteral("TabID"), 0},
                             {QStringLiteral("EnforceConstraints"), false},
                             {QStringLiteral("MinimumCapacity"), 50},
                             {QStringLiteral("ColumnList"), colunas},
                             {QStringLiteral("ConstraintList"), QJsonArray()},
                             {QStringLiteral("ViewList"), QJsonArray()},
                             {QStringLiteral("RowList"), registros}};
    const QJsonObject raiz{
        {QStringLiteral("FDBS"),
         QJsonObject{{QStringLiteral("Version"), 15},
                     {QStringLiteral("Manager"),
                      QJsonObject{{QStringLiteral("UpdatesRegistry"), true},
                                  {QStringLiteral("TableList"), QJsonArray{tabela}},
                                  {QStringLiteral("RelationList"), QJsonArray()},
                                  {QStringLiteral("UpdatesJournal"),
                                   QJsonObject{{QStringLiteral("Changes"), QJsonArray()}}}}}}}};
    // QSaveFile does not create folders. If this step fails, open() fails next and its error is
    // reported.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QSaveFile f(arquivo);
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed write
    // leaves an earlier export intact. The conditions stop at the first failure, whose text
    // errorString() then gives.
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(raiz).toJson(QJsonDocument::Compact)) < 0 ||
        !f.commit())
        throw Erro(QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, f.errorString()));
}

// Unlike the groups' columns, these have no EMPRESA, so preencherNovo sets just the active flag.
Marcas::Marcas(Conexao& conexao, const Sessao& sessao)
    : CadastroRegistros(conexao, sessao,
                        {QStringLiteral("MARCA"),
                         Codigo,
                         {Codigo, Descricao, Ativo},
                         {Codigo, Descricao},
                         {Codigo, Descricao}}) {}

void Marcas::preencherNovo(Registro& linha) {
    linha.definir(Ativo, QStringLiteral("S"));
}

void Marcas::validarRegistro(Registro& linha, bool) {
    if (textoCampo(linha, Descricao).isEmpty())
        throw ErroCampo(Descricao, QStringLiteral("Digite o descrição!"), Mensagens::Tipo::Simples);
}

void Marcas::verificarExclusao(const QVariant& chave) {
    if (existe(QStringLiteral("SELECT FIRST 1 1 FROM PRODUTO WHERE FK_MARCA = :CHAVE"), chave))
        throw Erro(QStringLiteral("A marca não pode ser excluída. Marca vinculada à um produto!"));
}

Beneficios::Beneficios(Conexao& conexao, const Sessao& sessao)
    : CadastroRegistros(conexao, sessao,
                        {QStringLiteral("BENEFICIO_FISCAL"),
                         Codigo,
                         colunasBeneficio(),
                         {Codigo, QStringLiteral("ABREVIATURA"), Descricao},
                         {Codigo, QStringLiteral("ABREVIATURA"), Descricao}}) {}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const QStringList& Beneficios::colunasCst() {
    static const QStringList c{QStringLiteral("CST00"), QStringLiteral("CST10"), QStringLiteral("CST20"),
                               QStringLiteral("CST30"), QStringLiteral("CST40"), QStringLiteral("CST41"),
                               QStringLiteral("CST50"), QStringLiteral("CST51"), QStringLiteral("CST60"),
                               QStringLiteral("CST70"), QStringLiteral("CST90")};
    return c;
}

// A new code applies to no situation until the user chooses: the CST columns start as "N" and not
// as NULL.
void Beneficios::preencherNovo(Registro& linha) {
    for (const QString& c : colunasCst())
        linha.definir(c, QStringLiteral("N"));
}

// Only the code is required; an empty description is accepted here.
void Beneficios::validarRegistro(Registro& linha, bool) {
    if (textoCampo(linha, QStringLiteral("ABREVIATURA")).isEmpty())
        throw ErroCampo(QStringLiteral("ABREVIATURA"), QStringLiteral("Digite Cód. Benefício!"));
}

} // namespace ortaga
