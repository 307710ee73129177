/*
 * Checks and stores units of measure and the conversions between them, both on top of
 * CadastroRegistros, which gets the table and its columns from each constructor. A rule that fails
 * throws ErroCampo when one field is to blame and Erro otherwise, so nothing after that check
 * runs. Other tables name a unit by its code, so deleting or renaming one first looks for uses in
 * PRODUTO and CONVERSAO_UNIDADE. Conversions are listed and validated for the origin held in
 * m_origem, and converterQuantidade applies a conversion's type and factor to a quantity.
 */
#include "Unidades.h"
#include "CatalogoInterno.h"

namespace ortaga {

namespace {

// Decimais is a column of UNIDADE, the other three are columns of CONVERSAO_UNIDADE. The same
// names build the column lists, read the row and tell ErroCampo which field is wrong.
const QString Decimais = QStringLiteral("N_DECIMAL");
const QString Destino = QStringLiteral("COD_UN_DEST");
const QString Tipo = QStringLiteral("TIPO");
const QString Fator = QStringLiteral("FATOR");

} // namespace

Unidades::Unidades(Conexao& conexao, const Sessao& sessao)
    : CadastroRegistros(conexao, sessao,
                        {QStringLiteral("UNIDADE"),
                         Codigo,
                         {Codigo, Descricao, Decimais},
                         {Codigo, Descricao},
                         {Codigo, Descricao},
                         QString(),
                         false}) {}

// Blanks around the code are ignored but case is not: " KG " is a default unit, "kg" is not.
bool Unidades::unidadePadrao(const QString& codigo) {
    static const QStringList padrao{QStringLiteral("UN"), QStringLiteral("KG"), QStringLiteral("L"),
                                    QStringLiteral("MIL")};
    return padrao.contains(codigo.trimmed());
}

QStringList Unidades::codigos() {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO FROM UNIDADE ORDER BY CODIGO"));
    c.executar();
    QStringList r;
    while (c.proximo())
        r << c.texto(Codigo);
    return r;
}

void Unidades::verificarPadrao(const QVariant& chave) {
    if (unidadePadrao(chave.toString()))
        throw Erro(QStringLiteral("A unidade não pode ser excluída. Unidade padrão do Sistema!"));
}

// `acao` is the participle put into the message: "excluída" from a deletion, "alterada" from a
// change of code. A conversion counts as a use whichever side the unit is on.
void Unidades::verificarUso(const QString& codigo, const QString& acao) {
    if (existe(QStringLiteral("SELECT FIRST 1 1 FROM PRODUTO WHERE UNIDADE = :CHAVE"), codigo))
        throw Erro(QStringLiteral("A unidade não pode ser %1. Unidade vinculada à um produto!").arg(acao));
    if (existe(QStringLiteral("SELECT FIRST 1 1 FROM CONVERSAO_UNIDADE WHERE COD_UN_ORIG = :CHAVE OR "
                              "COD_UN_DEST = :CHAVE"),
               codigo))
        throw Erro(
            QStringLiteral("A unidade não pode ser %1. Unidade vinculada à outra unidade de conversão!")
                .arg(acao));
}

// Repeats the default unit check, so a deletion that did not go through verificarPadrao first is
// still refused for "UN".
void Unidades::verificarExclusao(const QVariant& chave) {
    verificarPadrao(chave);
    verificarUso(chave.toString(), QStringLiteral("excluída"));
}

// Changing "CX" to "PC" passes three checks in turn: "PC" must be free, "CX" must not be a default
// unit, and "CX" must be unused. A null original key or an empty new code skips them;
// validarRegistro has the checks for those cases.
QVariant Unidades::gravarRegistro(const Registro& linha, const QVariant& chaveOriginal) {
    // A new code for a unit: products and conversions name units by code, so a unit they use keeps its own.
    const QString novo = textoCampo(linha, Codigo);
    // Trimmed so that a key padded with blanks, "CX  " against "CX", is not taken for a change of
    // code.
    const QString antigo = chaveOriginal.toString().trimmed();
    if (!chaveOriginal.isNull() && !novo.isEmpty() && novo != antigo) {
        if (existe(QStringLiteral("SELECT 1 FROM UNIDADE WHERE CODIGO = :CHAVE"), novo))
            throw ErroCampo(Codigo, QStringLiteral("Já existe uma unidade cadastrada com este código!"),
                            Mensagens::Tipo::Atencao);
        if (unidadePadrao(antigo))
            throw Erro(QStringLiteral("A unidade não pode ser alterada. Unidade padrão do Sistema!"));
        verificarUso(antigo, QStringLiteral("alterada"));
    }
    return CadastroRegistros::gravarRegistro(linha, chaveOriginal);
}

void Unidades::validarRegistro(Registro& linha, bool inserindo) {
    const QString codigo = textoCampo(linha, Codigo);
    // Only for new rows: an edited row would find itself here. A changed code is compared with the
    // existing ones in gravarRegistro.
    if (inserindo && existe(QStringLiteral("SELECT 1 FROM UNIDADE WHERE CODIGO = :CHAVE"), codigo))
        throw ErroCampo(Codigo, QStringLiteral("Já existe uma unidade cadastrada com este código!"),
                        Mensagens::Tipo::Atencao);
    if (codigo.isEmpty())
        throw ErroCampo(Codigo, QStringLiteral("Digite o Código!"));
    if (textoCampo(linha, Descricao).isEmpty())
        throw ErroCampo(Descricao, QStringLiteral("Digite a Descrição!"));
    // An empty number of decimals counts as 0 and stays empty.
    const QString decimais = textoCampo(linha, Decimais);
    // Starts true because toInt, which sets it, is not called for an empty text. "abc" turns it
    // false, while "5" converts but falls outside the range.
    bool ok = true;
    const int n = decimais.isEmpty() ? 0 : decimais.toInt(&ok);
    if (!ok || n < 0 || n > 4)
        throw ErroCampo(Decimais, QStringLiteral("Casas decimais deve estar entre 0 e 4"));
    // The row keeps the values that were checked, not the text as typed: "02" decimals become the
    // number 2, and an empty text becomes null.
    linha.definir(Codigo, codigo);
    linha.definir(Decimais, decimais.isEmpty() ? QVariant() : QVariant(n));
}

ConversoesUnidade::ConversoesUnidade(Conexao& conexao, const Sessao& sessao, QString origem)
    : CadastroRegistros(conexao, sessao,
                        {QStringLiteral("CONVERSAO_UNIDADE"),
                         Codigo,
                         {Codigo, QStringLiteral("COD_UN_ORIG"), Destino, Tipo, Fator},
                         {QStringLiteral("COD_UN_ORIG")},
                         {Codigo}}),
      m_origem(std::move(origem)) {}

// The origin condition goes into a copy of the request, ahead of the caller's own conditions. It
// uses the origin current at the time of the call, so definirOrigem must come before listing.
QList<Registro> ConversoesUnidade::listarRegistros(const PedidoLista& pedido) {
    PedidoLista p = pedido;
    p.condicoes.prepend({QStringLiteral("COD_UN_ORIG"), CondicaoLista::Tipo::Igual, m_origem});
    if (p.ordem.isEmpty())
        p.ordem = Codigo;
    return CadastroRegistros::listarRegistros(p);
}

// The flag for a new row is ignored: the same checks serve inserting and editing, because the
// duplicate query leaves out the row's own code.
void ConversoesUnidade::validarRegistro(Registro& linha, bool) {
    const QString destino = textoCampo(linha, Destino);
    {
        Consulta c(m_conexao,
                   QStringLiteral("SELECT CODIGO FROM CONVERSAO_UNIDADE WHERE COD_UN_ORIG = :O AND "
                                  "COD_UN_DEST = :D AND CODIGO <> :C"));
        // A new row has no code yet and binds 0 instead: in SQL, CODIGO <> NULL is never true, so
        // a null would hide every duplicate. When row 7 is edited, only a row other than 7 with
        // the same destination is refused.
        const QVariant codigo = linha.valor(Codigo);
        c.bind(QStringLiteral(":O"), m_origem)
            .bind(QStringLiteral(":D"), destino)
            .bind(QStringLiteral(":C"), codigo.isNull() ? QVariant(0) : codigo)
            .executar();
        if (c.proximo())
            throw ErroCampo(Destino, QStringLiteral("Já existe uma conversão cadastrada com este código!"),
                            Mensagens::Tipo::Atencao);
    }
    if (destino.isEmpty())
        throw ErroCampo(Destino, QStringLiteral("Selecione a Unidade para conversão!"));
    const QString tipo = textoCampo(linha, Tipo);
    if (tipo.isEmpty())
        throw ErroCampo(Tipo, QStringLiteral("Selecione o Tipo de conversão!"));
    if (tipo != QLatin1String("D") && tipo != QLatin1String("M"))
        throw ErroCampo(Tipo, QStringLiteral("Tipo de conversão inválido!"));
    // Text that does not parse, zero and negative numbers are all refused, which keeps the
    // division of type "D" defined.
    const std::optional<Currency> fator = Currency::parse(textoCampo(linha, Fator));
    if (!fator || *fator <= Currency())
        throw ErroCampo(Fator, QStringLiteral("Fator de conversão inválido!"));
    if (destino == m_origem)
        throw ErroCampo(Destino,
                        QStringLiteral("Unidade para conversão não pode ser igual a unidade de origem!"));
    // An empty N_DECIMAL counts as 0, as it does when a unit is validated, so an empty one matches
    // a 0 but 3 against empty is refused. The LEFT JOIN keeps the destination's row even if the
    // origin is not found, and the origin then counts as 0 too.
    Consulta d(m_conexao,
               QStringLiteral("SELECT COALESCE(D.N_DECIMAL, 0), COALESCE(O.N_DECIMAL, 0) FROM UNIDADE D "
                              "LEFT JOIN UNIDADE O ON O.CODIGO = :O WHERE D.CODIGO = :D"));
    d.bind(QStringLiteral(":O"), m_origem).bind(QStringLiteral(":D"), destino).executar();
    if (d.proximo() && d.valor(0).toInt() != d.valor(1).toInt())
        throw ErroCampo(
            Destino, QStringLiteral("Casas decimais da unidade para conversão diverge da unidade de origem"));
    // The origin always comes from this object, replacing whatever the row carried.
    linha.definir(QStringLiteral("COD_UN_ORIG"), m_origem);
    linha.definir(Destino, destino);
    linha.definir(Fator, fator->toString(4));
}

// With factor 12, a quantity of 3 becomes 36 by "M", and 36 becomes 3 by "D". The factor is tested
// before the type, so no division by zero is reached. Types match exactly: "m" throws.
Currency converterQuantidade(Currency quantidade, const QString& tipo, Currency fator) {
    if (fator <= Currency())
        throw Erro(QStringLiteral("Fator de conversão inválido!"));
    if (tipo == QLatin1String("M"))
        return quantidade * fator;
    if (tipo == QLatin1String("D"))
        return quantidade / fator;
    throw Erro(QStringLiteral("Tipo de conversão inválido!"));
}

} // namespace ortaga
