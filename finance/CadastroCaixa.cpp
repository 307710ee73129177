/*
 * Stands between the grid and editor, which work with field names and text, and the cash book,
 * which works with typed values. The period and account set on the object stay in m_filtro until
 * the next listarRegistros, which completes the filter, loads rows and balances with it and keeps
 * all three for the accessors. For the editor, lerRegistro turns dates and amounts into text, and
 * gravarRegistro turns them back and maps a refusal to the field it concerns.
 */
#include "CadastroCaixa.h"

namespace ortaga::financeiro {

namespace {

// Indexed by the value of ColunaCaixa, so the names must follow the order of that enumeration;
// campo and coluna both depend on it.
const char* const kCampos[QuantidadeColunasCaixa] = {"CODIGO",        "EMISSAO",       "DOC",     "HISTORICO",
                                                     "VIRTUAL_PLANO", "VIRTUAL_CONTA", "ENTRADA", "SAIDA"};

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// The columns of an entry in the editor.
const QStringList kColunasEditor = {
    QStringLiteral("CODIGO"),    QStringLiteral("EMPRESA"), QStringLiteral("EMISSAO"), QStringLiteral("DOC"),
    QStringLiteral("HISTORICO"), QStringLiteral("FKPLANO"), QStringLiteral("FKCONTA"), QStringLiteral("FPG"),
    QStringLiteral("ENTRADA"),   QStringLiteral("SAIDA")};

// Blank text, or text that is no whole number, gives 0.
int inteiro(const QVariant& v) {
    return v.toString().trimmed().toInt();
}

// Takes both forms an amount can arrive in: a Currency is returned as it is, other values are
// parsed from their text, and text that cannot be parsed counts as zero.
Currency valor(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return Currency::parse(v.toString()).value_or(Currency());
}

QString textoValor(const QVariant& v) {
    return valor(v).toString(2);
}

} // namespace

// Until the screen chooses a period, the list covers today alone.
CadastroCaixa::CadastroCaixa(Conexao& conexao, const Sessao& sessao) : m_livro(conexao), m_sessao(sessao) {
    m_filtro.empresa = sessao.empresa;
    m_filtro.inicio = QDate::currentDate();
    m_filtro.fim = QDate::currentDate();
}

QString CadastroCaixa::campo(ColunaCaixa c) {
    return QLatin1String(kCampos[static_cast<int>(c)]);
}

std::optional<ColunaCaixa> CadastroCaixa::coluna(const QString& nome) {
    for (int i = 0; i < QuantidadeColunasCaixa; ++i)
        if (nome.compare(QLatin1String(kCampos[i]), Qt::CaseInsensitive) == 0)
            return static_cast<ColunaCaixa>(i);
    return std::nullopt;
}

// Changes only the filter: the rows and balances at hand stay those of the last list until
// listarRegistros runs again.
void CadastroCaixa::definirPeriodo(const QDate& inicio, const QDate& fim) {
    m_filtro.inicio = inicio;
    m_filtro.fim = fim;
}

void CadastroCaixa::definirConta(int conta) {
    m_filtro.conta = conta;
}

// Works on a copy of the filter and stores it after both reads, so an exception in either leaves
// m_filtro as it was. The old search is cleared first, because the stored filter still carries it.
// An unknown sort column keeps the column and direction of the last list.
QList<Registro> CadastroCaixa::listarRegistros(const PedidoLista& pedido) {
    FiltroCaixa f = m_filtro;
    f.empresa = m_sessao.empresa;
    f.pesquisaPorParte = m_livro.preferencias(m_sessao.empresa).pesquisaPorParte;
    f.busca.clear();
    if (const auto c = coluna(pedido.ordem)) {
        f.coluna = *c;
        f.decrescente = pedido.decrescente;
    }
    // The search box searches the sort column, whatever kind of search the grid gives it.
    for (const CondicaoLista& c : pedido.condicoes)
        if (coluna(c.coluna) == f.coluna)
            f.busca = c.valor.toString();
    // Rows and balances must use the same filter, or the totals shown would not belong to the
    // list.
    m_lancamentos = m_livro.lancamentos(f);
    m_totais = m_livro.totais(f);
    m_filtro = f;
    QList<Registro> r;
    for (int i = 0; i < m_lancamentos.quantidade(); ++i) {
        Registro linha(m_lancamentos.colunas);
        for (int c = 0; c < m_lancamentos.colunas.size(); ++c)
            linha.definir(m_lancamentos.colunas[c], m_lancamentos.linhas[i][c]);
        r << linha;
    }
    return r;
}

Registro CadastroCaixa::novoRegistro() {
    Registro r(kColunasEditor);
    r.definir(QStringLiteral("EMISSAO"), QDate::currentDate().toString(kFormatoData));
    r.definir(QStringLiteral("EMPRESA"), m_sessao.empresa);
    r.definir(QStringLiteral("DOC"), QString());
    r.definir(QStringLiteral("ENTRADA"), Currency().toString(2));
    r.definir(QStringLiteral("SAIDA"), Currency().toString(2));
    return r;
}

// A key without an entry gives a record with the editor's columns and no values, not an error.
Registro CadastroCaixa::lerRegistro(const QVariant& chave) {
    auto l = m_livro.ler(inteiro(chave));
    if (!l)
        return Registro(kColunasEditor);
    l->insert(QStringLiteral("EMISSAO"), l->value(QStringLiteral("EMISSAO")).toDate().toString(kFormatoData));
    for (const char* c : {"ENTRADA", "SAIDA"})
        l->insert(QLatin1String(c), textoValor(l->value(QLatin1String(c))));
    return Registro::deMapa(*l, kColunasEditor);
}

// A null key means a new entry and becomes code 0. The company comes from the session, whatever
// the row holds.
QVariant CadastroCaixa::gravarRegistro(const Registro& linha, const QVariant& chaveOriginal) {
    LancamentoManual l;
    l.codigo = chaveOriginal.isNull() ? 0 : inteiro(chaveOriginal);
    l.empresa = m_sessao.empresa;
    const QVariant emissao = linha.value(QStringLiteral("EMISSAO"));
    // The date may come as a QDate or as typed text; text that does not fit the format becomes an
    // invalid QDate, which is passed on to gravar.
    l.emissao = emissao.metaType() == QMetaType::fromType<QDate>()
                    ? emissao.toDate()
                    : QDate::fromString(emissao.toString().trimmed(), kFormatoData);
    l.documento = linha.value(QStringLiteral("DOC")).toString();
    l.historico = linha.value(QStringLiteral("HISTORICO")).toString();
    l.plano = inteiro(linha.value(QStringLiteral("FKPLANO")));
    l.conta = inteiro(linha.value(QStringLiteral("FKCONTA")));
    l.forma = inteiro(linha.value(QStringLiteral("FPG")));
    l.entrada = valor(linha.value(QStringLiteral("ENTRADA")));
    l.saida = valor(linha.value(QStringLiteral("SAIDA")));
    if (const auto recusa = m_livro.gravar(l, QDate::currentDate())) {
        using Campo = RecusaLancamento::Campo;
        // The starting value serves Campo::Emissao, and would also serve a Campo that has no case
        // below.
        const char* campo = "EMISSAO";
        switch (recusa->campo) {
        case Campo::Plano:
            campo = "FKPLANO";
            break;
        case Campo::Conta:
            campo = "FKCONTA";
            break;
        case Campo::Forma:
            campo = "FPG";
            break;
        case Campo::Entrada:
            campo = "ENTRADA";
            break;
        case Campo::Saida:
            campo = "SAIDA";
            break;
        case Campo::Emissao:
            break;
        }
        throw ErroCampo(QLatin1String(campo), recusa->mensagem);
    }
    // Read after gravar, so the key returned is the one l holds once the entry is saved.
    return l.codigo;
}

void CadastroCaixa::excluir(const QVariant& chave) {
    m_livro.excluir(inteiro(chave));
}

} // namespace ortaga::financeiro
