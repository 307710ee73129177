/*
 * Keeps one company's label queue in the database and turns queued labels into printer output.
 * Products are listed and marked through the ETQ column, adicionar turns the marks into
 * ETIQUETA_IMPRESSAO rows, fila reads those back, and imprimirEtiquetas prints them with the
 * layout read by campos. Both list queries share condicao, which builds the search condition and
 * order and hands back the value to bind. The printing functions touch no database, so a caller
 * reads the queue and the layout first. Printing removes nothing from the queue; that takes a
 * separate call of limpar.
 */
#include "FilaEtiquetas.h"

#include "Erro.h"
#include "Numerador.h"

namespace ortaga::catalogo {

namespace {

struct ColunaSql {
    const char* produto; // column of the product list
    const char* fila;    // column of the queue
};

// Maps a search column to SQL text from a fixed table, which is why condicao may paste the result
// into a statement. PRO, GR and EI are aliases declared by the queries below, so renaming one
// there means changing it here.
ColunaSql colunaSql(ColunaEtiqueta c) {
    switch (c) {
    case ColunaEtiqueta::Codigo: // the queue shows and finds its labels by the product's code
        return {"PRO.CODIGO", "EI.FK_PRODUTO"};
    case ColunaEtiqueta::CodBarra:
        return {"PRO.CODBARRA", "PRO.CODBARRA"};
    case ColunaEtiqueta::Descricao:
        return {"PRO.DESCRICAO", "PRO.DESCRICAO"};
    case ColunaEtiqueta::Grupo:
        return {"GR.DESCRICAO", "GR.DESCRICAO"};
    case ColunaEtiqueta::Referencia:
        return {"PRO.REFERENCIA", "PRO.REFERENCIA"};
    case ColunaEtiqueta::Nenhuma:
        break;
    }
    // Reached with Nenhuma, so a list without a search column is still ordered: products by their
    // code, the queue by its own number.
    return {"PRO.CODIGO", "EI.CODIGO"};
}

// The search condition and order of a list; the typed text only ever reaches the query as :TEXTO.
QString condicao(ColunaEtiqueta c, const QString& texto, bool fila, bool descendente, QVariant& valor) {
    const QString t = texto.trimmed();
    const QString col = QLatin1String(fila ? colunaSql(c).fila : colunaSql(c).produto);
    QString sql;
    // Without a column or text, valor stays invalid, and the callers use that to tell whether the
    // statement has a :TEXTO to bind.
    if (c != ColunaEtiqueta::Nenhuma && !t.isEmpty()) {
        if (c == ColunaEtiqueta::Codigo) {
            bool ok = false;
            const int n = t.toInt(&ok);
            // Text that is not a whole number binds -1 and keeps the condition; dropping it would
            // list everything. "12" binds 12, "12a" binds -1.
            valor = ok ? n : -1;
            sql = QStringLiteral(" AND %1 = :TEXTO").arg(col);
        } else {
            // Both sides are in upper case, so "caf" finds "Café". STARTING WITH takes % and _
            // literally, so the text needs no escaping.
            sql = QStringLiteral(" AND UPPER(%1) STARTING WITH :TEXTO").arg(col);
            valor = t.toUpper();
        }
    }
    return sql + QStringLiteral(" ORDER BY %1%2").arg(col, descendente ? QStringLiteral(" DESC") : QString());
}

} // namespace

FilaEtiquetas::FilaEtiquetas(Conexao& conexao, int empresa) : m_conexao(conexao), m_empresa(empresa) {}

std::vector<ProdutoEtiqueta> FilaEtiquetas::produtos(ColunaEtiqueta coluna, const QString& texto,
                                                     bool descendente) {
    QVariant valor;
    const QString resto = condicao(coluna, texto, false, descendente, valor);
    // The LEFT JOIN keeps products whose group row does not exist. A filter on the group drops
    // them, because NULL does not satisfy STARTING WITH.
    Consulta c(m_conexao,
               QStringLiteral("SELECT PRO.CODIGO, PRO.DESCRICAO, PRO.REFERENCIA, PRO.CODBARRA, "
                              "PRO.UNIDADE, PRO.LOCALIZACAO, PRO.PR_VENDA, PRO.ETQ, GR.DESCRICAO AS "
                              "GRUPO_SL FROM PRODUTO PRO LEFT JOIN GRUPO GR ON GR.CODIGO = PRO.GRUPO "
                              "WHERE PRO.EMPRESA = :E") +
                   resto);
    c.bind(QStringLiteral(":E"), m_empresa);
    if (valor.isValid())
        c.bind(QStringLiteral(":TEXTO"), valor);
    c.executar();
    std::vector<ProdutoEtiqueta> r;
    while (c.proximo()) {
        ProdutoEtiqueta p;
        p.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        p.descricao = c.texto(QStringLiteral("DESCRICAO"));
        p.referencia = c.texto(QStringLiteral("REFERENCIA"));
        p.codbarra = c.texto(QStringLiteral("CODBARRA"));
        p.unidade = c.texto(QStringLiteral("UNIDADE"));
        p.localizacao = c.texto(QStringLiteral("LOCALIZACAO"));
        p.grupo = c.texto(QStringLiteral("GRUPO_SL"));
        p.prVenda = c.moeda(QStringLiteral("PR_VENDA"));
        p.marcado = c.texto(QStringLiteral("ETQ")) == QLatin1String("S");
        r.push_back(std::move(p));
    }
    return r;
}

// The company in the WHERE clause means that a product of another company matches no row; the
// caller is not told.
void FilaEtiquetas::marcar(int produto, bool marcado) {
    m_conexao.executar(QStringLiteral("UPDATE PRODUTO SET ETQ = :M WHERE CODIGO = :P AND EMPRESA = :E"),
                       {{QStringLiteral(":M"), marcado ? QStringLiteral("S") : QStringLiteral("N")},
                        {QStringLiteral(":P"), produto},
                        {QStringLiteral(":E"), m_empresa}});
}

void FilaEtiquetas::marcarTodos(const QList<int>& produtos, bool marcado) {
    Transacao t(m_conexao);
    for (int p : produtos)
        marcar(p, marcado);
    t.commit();
}

// Reads the marked codes, inserts `quantidade` rows for each and then clears the marks: 3 marked
// products and a quantity of 2 give 6 rows and return 6. One row stands for one label, so QTD is 1
// and copies can fill neighbouring columns of a strip.
int FilaEtiquetas::adicionar(int quantidade) {
    Consulta marcados(m_conexao, QStringLiteral("SELECT CODIGO FROM PRODUTO WHERE EMPRESA = :E AND ETQ = 'S' "
                                                "ORDER BY CODIGO"));
    marcados.bind(QStringLiteral(":E"), m_empresa).executar();
    // The codes are copied out first, so the cursor has been read to its end before the UPDATE
    // below changes the ETQ column it selects on.
    QList<int> produtos;
    while (marcados.proximo())
        produtos << static_cast<int>(marcados.inteiro(QStringLiteral("CODIGO")));
    int n = 0;
    Transacao t(m_conexao);
    for (int p : produtos)
        for (int i = 0; i < quantidade; ++i) {
            const qint64 codigo = proximaChaveEmBloco(m_conexao, QStringLiteral("ETIQUETA_IMPRESSAO"),
                                                      QStringLiteral("CODIGO"));
            m_conexao.executar(
                QStringLiteral("INSERT INTO ETIQUETA_IMPRESSAO (CODIGO, FK_PRODUTO, FK_EMPRESA, QTD) "
                               "VALUES (:C, :P, :E, 1)"),
                {{QStringLiteral(":C"), codigo},
                 {QStringLiteral(":P"), p},
                 {QStringLiteral(":E"), m_empresa}});
            ++n;
        }
    // Belongs to the same commit as the inserts. Committed apart, a failure between them would
    // leave products both queued and marked, and the next call would queue them again.
    m_conexao.executar(QStringLiteral("UPDATE PRODUTO SET ETQ = 'N' WHERE EMPRESA = :E AND ETQ = 'S'"),
                       {{QStringLiteral(":E"), m_empresa}});
    t.commit();
    return n;
}

std::vector<ItemFilaEtiqueta> FilaEtiquetas::fila(ColunaEtiqueta coluna, const QString& texto,
                                                  bool descendente) {
    QVariant valor;
    const QString resto = condicao(coluna, texto, true, descendente, valor);
    // Both joins are LEFT, so a label whose product row is gone still appears in the queue. The
    // company condition is on the queue row; the product is matched by code alone.
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT EI.CODIGO, EI.FK_PRODUTO, EI.FK_EMPRESA, PRO.DESCRICAO, PRO.UNIDADE, "
                       "PRO.REFERENCIA, PRO.CODBARRA, PRO.PR_VENDA, PRO.LOCALIZACAO, PRO.PRECO_ATACADO, "
                       "GR.DESCRICAO AS GRUPO, EI.QTD FROM ETIQUETA_IMPRESSAO EI LEFT JOIN PRODUTO PRO ON "
                       "PRO.CODIGO = EI.FK_PRODUTO LEFT JOIN GRUPO GR ON GR.CODIGO = PRO.GRUPO "
                       "WHERE EI.FK_EMPRESA = :E") +
            resto);
    c.bind(QStringLiteral(":E"), m_empresa);
    if (valor.isValid())
        c.bind(QStringLiteral(":TEXTO"), valor);
    c.executar();
    std::vector<ItemFilaEtiqueta> r;
    while (c.proximo()) {
        ItemFilaEtiqueta i;
        i.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        i.produto = static_cast<int>(c.inteiro(QStringLiteral("FK_PRODUTO")));
        i.empresa = static_cast<int>(c.inteiro(QStringLiteral("FK_EMPRESA")));
        i.descricao = c.texto(QStringLiteral("DESCRICAO"));
        i.unidade = c.texto(QStringLiteral("UNIDADE"));
        i.referencia = c.texto(QStringLiteral("REFERENCIA"));
        i.codbarra = c.texto(QStringLiteral("CODBARRA"));
        i.prVenda = c.moeda(QStringLiteral("PR_VENDA"));
        i.localizacao = c.texto(QStringLiteral("LOCALIZACAO"));
        i.precoAtacado = c.moeda(QStringLiteral("PRECO_ATACADO"));
        i.grupo = c.texto(QStringLiteral("GRUPO"));
        i.qtd = static_cast<int>(c.inteiro(QStringLiteral("QTD")));
        r.push_back(std::move(i));
    }
    return r;
}

// Empties the company's whole queue, printed or not, and leaves the product marks as they are.
void FilaEtiquetas::limpar() {
    m_conexao.executar(QStringLiteral("DELETE FROM ETIQUETA_IMPRESSAO WHERE FK_EMPRESA = :E"),
                       {{QStringLiteral(":E"), m_empresa}});
}

// The rows come in CODIGO order, which becomes the order in which the fields are sent to the
// printer.
std::vector<CampoLayoutEtiqueta> FilaEtiquetas::campos(int etiqueta) {
    Consulta c(m_conexao, QStringLiteral("SELECT CAMPO, DESCRICAO, COLUNA, LINHA, FONTES, CARACTERES FROM "
                                         "ETIQUETA_CAMPOS WHERE FK_ETIQUETAS = :E ORDER BY CODIGO"));
    c.bind(QStringLiteral(":E"), etiqueta).executar();
    std::vector<CampoLayoutEtiqueta> r;
    while (c.proximo()) {
        CampoLayoutEtiqueta f;
        // Both texts are compared later: CAMPO selects the value in valorCampoEtiqueta, and
        // DESCRICAO decides in barras() whether the field is a barcode. Padding left on DESCRICAO
        // would print a barcode as text.
        f.campo = c.texto(QStringLiteral("CAMPO")).trimmed();
        f.descricao = c.texto(QStringLiteral("DESCRICAO")).trimmed();
        f.coluna = static_cast<int>(c.inteiro(QStringLiteral("COLUNA")));
        f.linha = static_cast<int>(c.inteiro(QStringLiteral("LINHA")));
        f.fonte = c.texto(QStringLiteral("FONTES"));
        f.caracteres = static_cast<int>(c.inteiro(QStringLiteral("CARACTERES")));
        r.push_back(std::move(f));
    }
    return r;
}

// Compares the name, trimmed and in upper case, with the queue's column names, so " pr_venda "
// gives the sale price. CODIGO is the number of the queue row; the product's code is FK_PRODUTO. A
// new field of ItemFilaEtiqueta needs a branch here before a layout can print it.
QString valorCampoEtiqueta(const ItemFilaEtiqueta& i, const QString& campo) {
    const QString c = campo.trimmed().toUpper();
    const auto preco = [](Currency v) { return QStringLiteral("R$ ") + v.toBrazilian(2); };
    if (c == QLatin1String("CODIGO"))
        return QString::number(i.codigo);
    if (c == QLatin1String("FK_PRODUTO"))
        return QString::number(i.produto);
    if (c == QLatin1String("FK_EMPRESA"))
        return QString::number(i.empresa);
    if (c == QLatin1String("DESCRICAO"))
        return i.descricao;
    if (c == QLatin1String("UNIDADE"))
        return i.unidade;
    if (c == QLatin1String("REFERENCIA"))
        return i.referencia;
    if (c == QLatin1String("CODBARRA"))
        return i.codbarra;
    if (c == QLatin1String("PR_VENDA"))
        return preco(i.prVenda);
    if (c == QLatin1String("LOCALIZACAO"))
        return i.localizacao;
    if (c == QLatin1String("PRECO_ATACADO"))
        return preco(i.precoAtacado);
    if (c == QLatin1String("GRUPO"))
        return i.grupo;
    if (c == QLatin1String("QTD"))
        return QString::number(i.qtd);
    throw Erro(QStringLiteral("Campo da etiqueta desconhecido: %1").arg(campo));
}

namespace {

void ativar(etiqueta::OrtaETQ& impressora, const ModeloImpressaoEtiqueta& m) {
    using namespace etiqueta;
    // Settings change between Desativar and Ativar, so activation starts with all of them in
    // place.
    impressora.Desativar();
    impressora.DPI = dpiDeNome(m.dpi);
    // Both spellings of ZPL II are found in stored templates; an unknown name keeps the model.
    const QString nome = m.modelo.trimmed();
    if (nome == QLatin1String("etqZPLII") || nome == QLatin1String("etqZPLI"))
        impressora.Modelo = TModelo::etqZPLI;
    else if (nomesModelos().contains(nome))
        impressora.Modelo = modeloDeNome(nome);
    impressora.Porta = m.porta;
    impressora.LimparMemoria = true;
    impressora.Temperatura = 15;
    impressora.Velocidade = -1;
    impressora.BackFeed = backFeedDeNome(m.backfeed);
    impressora.Unidade = TUnidade::etqMilimetros;
    impressora.Esquerda = m.esquerda;
    impressora.Topo = m.topo;
    impressora.Altura = m.altura;
    impressora.Ativar();
}

void etiquetaNaColuna(etiqueta::OrtaETQ& impressora, const ModeloImpressaoEtiqueta& m,
                      const std::vector<CampoLayoutEtiqueta>& campos, const ItemFilaEtiqueta& item,
                      int coluna) {
    using namespace etiqueta;
    // The width loses its fraction before it is multiplied: 33.7 puts columns 0, 1 and 2 at 0, 33
    // and 66.
    const double deslocamento = static_cast<double>(static_cast<int>(m.largura)) * coluna;
    for (const CampoLayoutEtiqueta& c : campos) {
        const QString valor = valorCampoEtiqueta(item, c.campo);
        // A barcode is sent whole, and its `caracteres` is not applied. Text is cut to that
        // length; the max(0, ...) matters because QString::left returns the whole string for a
        // negative count.
        if (c.barras())
            impressora.ImprimirBarrasEAN13(TOrientacao::orNormal, static_cast<int>(m.barraLargura),
                                           static_cast<int>(m.barraFina), static_cast<int>(m.barraAltura),
                                           c.linha, c.coluna + deslocamento, valor);
        else
            impressora.ImprimirTexto(TOrientacao::orNormal, c.fonte, 1, 1, c.linha, c.coluna + deslocamento,
                                     valor.left(std::max(0, c.caracteres)));
    }
}

} // namespace

int imprimirEtiquetas(etiqueta::OrtaETQ& impressora, const ModeloImpressaoEtiqueta& modelo,
                      const std::vector<CampoLayoutEtiqueta>& campos,
                      const std::vector<ItemFilaEtiqueta>& fila) {
    bool ok = false;
    const int colunas = modelo.colunas.toInt(&ok);
    if (!ok || colunas < 1 || colunas > 3)
        throw Erro(QStringLiteral("Informe o número de colunas!"));
    int faixas = 0;
    // Advances one strip at a time: 5 labels on 2 columns start strips at 0, 2 and 4, the last
    // with a single label, and the result is 3. An empty queue prints nothing and returns 0.
    for (std::size_t i = 0; i < fila.size(); i += static_cast<std::size_t>(colunas)) {
        ativar(impressora, modelo);
        for (int c = 0; c < colunas && i + static_cast<std::size_t>(c) < fila.size(); ++c)
            etiquetaNaColuna(impressora, modelo, campos, fila[i + static_cast<std::size_t>(c)], c);
        // A first label with a quantity of 0 or less still prints one copy.
        impressora.Imprimir(std::max(1, fila[i].qtd));
        impressora.Desativar();
        ++faixas;
    }
    return faixas;
}

} // namespace ortaga::catalogo
