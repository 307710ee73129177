/*
 * Fills an open NF-e from finalised sales, finalised quotes or closed returns. listar offers the
 * candidates; the import methods check the note with recusaNota, store its header and pass the
 * source lines to adicionarItens, updating the caller's nota as they go. Sales and quotes use one
 * transaction per document, so a failure at a later one keeps those already imported, while a
 * return is written in a single transaction. Imported sales are also recorded in NFE_VENDA, which
 * recusaVendas consults through notaComVenda to keep a sale out of a second standing NF-e.
 */
#include "ImportacaoNFe.h"

#include "DevolucoesCompra.h"
#include "DevolucoesVenda.h"
#include "Erro.h"
#include "NotasFiscais.h"
#include "Orcamentos.h"
#include "ReceberNFe.h"
#include "VendasNFe.h"

#include <algorithm>

namespace ortaga::nfe {

namespace {

// States in which an NF-e still stands for its sales (cancelled, voided and denied ones do not).
const QString kViva = QStringLiteral("'1', '2', '4', '7'");

// Makes typed wildcards match themselves: 50%_a becomes 50\%\_a. The backslash has this effect
// only in a LIKE that declares it as its ESCAPE character, and it is escaped too, so that a typed
// one is not taken for the start of an escape.
QString escaparLike(const QString& t) {
    QString r;
    for (const QChar ch : t) {
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\'))
            r += QLatin1Char('\\');
        r += ch;
    }
    return r;
}

// Also used for quantities on their way into a Linha, so both follow the same rounding, with ties
// going away from zero.
template <typename D> Currency moeda(const D& d) {
    return d.template to<Currency>(Rounding::HalfAwayFromZero);
}

// The share of a purchase item's amount that goes back with the returned quantity.
Currency parteDevolvida(Currency valor, compras::Quantidade devolvida, compras::Quantidade comprada) {
    // A purchased quantity of zero or less cannot be a divisor, and returning as much as was
    // bought, or more, takes the whole amount. The division below thus only sees a share smaller
    // than one.
    if (!(comprada > compras::Quantidade()) || devolvida >= comprada)
        return valor;
    // Multiplies before dividing and keeps 8 decimals, leaving the rounding to cents for the end:
    // 10.00 with 1 of 3 units returned gives 3.33333333 and then 3.33.
    const Decimal<8> parte =
        produto<Decimal<8>>(valor, devolvida, Rounding::HalfAwayFromZero) / comprada.to<Decimal<8>>();
    return parte.rounded(2).to<Currency>(Rounding::HalfAwayFromZero);
}

// An exit IPI code for the one the purchase carried: an entry code (below 50) becomes its exit pair.
QString cstIpiDeSaida(const QString& cst) {
    bool ok = false;
    const int c = cst.trimmed().toInt(&ok);
    // Text that is not a number, the empty text included, gives "99".
    if (!ok)
        return QStringLiteral("99");
    // "01" becomes "51" and "49" becomes "99", while "52" is already an exit code and stays.
    return QStringLiteral("%1").arg(c < 50 ? c + 50 : c, 2, 10, QLatin1Char('0'));
}

} // namespace

// Runs after the item was filled from its product and overwrites those taxes with the purchase's.
// Amounts are reduced to the returned share, whereas rates are copied whole: returning half of the
// goods halves the base and the tax, not the percentage.
void impostosDaCompra(ItemNFe& i, const compras::ImpostosItemCompra& c, compras::Quantidade devolvida,
                      int crt) {
    const auto parte = [&](Currency v) { return parteDevolvida(v, devolvida, c.qtd); };
    // The goods go back with the tax the supplier charged on them, in the share returned.
    const QString situacao = c.cst.right(2);
    // With crt 1 or 4 the item's tax situation is kept in csosn, otherwise in cst; only the one
    // that applies is touched. The csosn is replaced only when the purchase carried an ICMS rate
    // or an ST amount.
    if (crt == 1 || crt == 4) {
        if (c.aliqIcms > Currency() || c.valorSt > Currency())
            i.csosn = QStringLiteral("900");
    } else if (situacao.size() == 2) {
        // A three-digit code brings its own origin digit; a two-digit one borrows the item's, or
        // "0" when the item has none. A purchase code "10" on an item with "100" gives "110". A
        // purchase code shorter than two digits leaves the item's cst as it was.
        const QString origem = c.cst.size() == 3 ? c.cst.left(1) : i.cst.trimmed().left(1);
        i.cst = (origem.isEmpty() ? QStringLiteral("0") : origem) + situacao;
    }
    i.aliqIcms = c.aliqIcms;
    i.baseIcms = parte(c.baseIcms);
    i.valorIcms = parte(c.valorIcms);
    i.baseIcmsSt = parte(c.baseSt);
    i.aliqIcmsSt = c.aliqSt;
    i.valorIcmsSt = parte(c.valorSt);
    i.valorIcmsStRet = i.valorIcmsSt;
    i.aliqIpi = c.aliqIpi;
    i.baseIpi = parte(c.baseIpi);
    i.valorIpi = parte(c.valorIpi);
    // Without IPI on the purchase the item keeps the IPI code it already had.
    if (c.valorIpi > Currency())
        i.cstIpi = cstIpiDeSaida(c.cstIpi);
}

ImportacaoNFe::ImportacaoNFe(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

// A company without a row in EMPRESA counts as not searching by part.
bool ImportacaoNFe::pesquisaPorParte() {
    Consulta e(m_conexao, QStringLiteral("SELECT PESQUISA_POR_PARTE FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    return e.proximo() && e.texto(QStringLiteral("PESQUISA_POR_PARTE")).trimmed() == QLatin1String("S");
}

QList<DocumentoImportavel> ImportacaoNFe::listar(OrigemImportacao origem, const FiltroImportacao& f) {
    QList<DocumentoImportavel> r;
    const QString nome = f.nome.trimmed();
    switch (origem) {
    case OrigemImportacao::Venda: {
        // "jo" becomes "jo%", or "%jo%" when the company searches by part. An empty name leaves
        // only wildcards, so it does not narrow the list.
        const QString padrao =
            (pesquisaPorParte() ? QStringLiteral("%") : QString()) + escaparLike(nome) + QLatin1Char('%');
        for (const pos::VendaNFe& v :
             pos::VendasNFe(m_conexao).finalizadas(m_sessao.empresa, f.inicio, f.fim, padrao))
            r << DocumentoImportavel{v.codigo, v.data, v.nome, v.total};
        // Sales leave here in the order finalizadas gave them; the other origins go on to the sort
        // below.
        return r;
    }
    case OrigemImportacao::Orcamento: {
        orcamentos::Orcamentos o(m_conexao, m_sessao.empresa);
        orcamentos::FiltroOrcamentos fo;
        fo.empresa = m_sessao.empresa;
        fo.inicio = f.inicio;
        fo.fim = f.fim;
        fo.coluna = 2;
        fo.texto = nome;
        fo.situacao = QStringLiteral("F");
        fo.porParte = o.pesquisaPorParte();
        for (const orcamentos::LinhaOrcamento& l : o.listar(fo))
            r << DocumentoImportavel{l.codigo, l.data, l.cliente, l.total};
        break;
    }
    case OrigemImportacao::DevolucaoVenda: {
        compras::FiltroDevolucoesVenda fd;
        fd.aba = compras::FiltroDevolucoes::Aba::Fechada;
        fd.inicio = f.inicio;
        fd.fim = f.fim;
        fd.coluna = 3;
        fd.texto = nome;
        for (const compras::DevolucaoVenda& d : compras::DevolucoesVenda(m_conexao, m_sessao).listar(fd))
            r << DocumentoImportavel{d.codigo, d.data, d.nomeCliente, d.total};
        break;
    }
    case OrigemImportacao::DevolucaoCompra: {
        compras::FiltroDevolucoes fd;
        fd.aba = compras::FiltroDevolucoes::Aba::Fechada;
        fd.inicio = f.inicio;
        fd.fim = f.fim;
        fd.coluna = 3;
        fd.texto = nome;
        for (const compras::DevolucaoCompra& d : compras::DevolucoesCompra(m_conexao, m_sessao).listar(fd))
            r << DocumentoImportavel{d.codigo, d.data, d.nomeFornecedor, d.total};
        break;
    }
    }
    // Newest date first, and within one date the greater code first: of documents 7 and 9 of the
    // same day, 9 comes first.
    std::stable_sort(r.begin(), r.end(), [](const DocumentoImportavel& a, const DocumentoImportavel& b) {
        return a.data != b.data ? a.data > b.data : a.codigo > b.codigo;
    });
    return r;
}

QString ImportacaoNFe::recusaNota(const NotaFiscal& nota) {
    if (nota.situacao != situacao::Aberta)
        return QStringLiteral("Somente NF-e aberta pode receber itens importados!");
    if (nota.idCliente <= 0)
        return QStringLiteral("Informe o Cliente/Fornecedor!");
    // A missing cfop is accepted only when the company's puxaCfopProduto is "S"; otherwise the
    // note has to bring one before items are added.
    if (NotasFiscais(m_conexao, m_sessao).empresa().puxaCfopProduto != QLatin1String("S") && nota.cfop <= 0)
        return QStringLiteral("Informe a Natureza da Operação!");
    return QString();
}

bool ImportacaoNFe::temItens(int nfe) {
    Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM NFE_DETALHE WHERE FKNFE = :N"));
    c.bind(QStringLiteral(":N"), nfe).executar();
    return c.proximo();
}

// Items are removed one by one through NotasFiscais, which is handed the note each time, instead
// of by a single DELETE that would bypass that service.
void ImportacaoNFe::excluirItens(NotaFiscal& nota) {
    NotasFiscais notas(m_conexao, m_sessao);
    for (const ItemNFe& i : notas.itens(nota.codigo))
        notas.excluirItem(nota, i.codigo);
}

// Opens no transaction of its own: the callers hold one, so a failure at one item keeps the whole
// document from being committed.
void ImportacaoNFe::adicionarItens(NotaFiscal& nota, const QList<Linha>& linhas) {
    NotasFiscais notas(m_conexao, m_sessao);
    for (const Linha& l : linhas) {
        ItemNFe i = notas.novoItem(nota);
        i.idProduto = l.produto;
        i.qtd = l.qtd;
        notas.preencherDoProduto(i, nota);
        // Quantity, price and total are set after preencherDoProduto, so the values of the source
        // document prevail over anything that call put in the item.
        i.qtd = l.qtd;
        i.preco = l.preco;
        i.total = produto<Currency>(l.qtd, l.preco, Rounding::HalfAwayFromZero).rounded(2);
        // From another document: the item rules give it no stock movement of its own.
        i.evenda = QStringLiteral("S");
        // The taxes of the source come last, over those filled from the product, and must be in
        // place before gravarItem stores the item.
        if (l.impostos)
            l.impostos(i);
        notas.gravarItem(nota, i);
        // An optional hook, run after each stored item but before the caller commits, so what it
        // is told about may still be undone.
        if (aposItem)
            aposItem(i);
    }
}

// Both updates find the row by nota.codigo, so the note must have been stored before this is
// called.
void ImportacaoNFe::gravarCabecalhoExtra(const NotaFiscal& nota, const QVariant& vendedor,
                                         const QVariant& venda) {
    m_conexao.executar(QStringLiteral("UPDATE NFE_MASTER SET FK_VENDEDOR = :V WHERE CODIGO = :N"),
                       {{QStringLiteral(":V"), vendedor}, {QStringLiteral(":N"), nota.codigo}});
    // An invalid QVariant means there is no sale to record and leaves FKVENDA and IMPORTOU as they
    // are. This differs from the typed null passed for a seller, which is valid and stores NULL.
    if (venda.isValid())
        m_conexao.executar(
            QStringLiteral("UPDATE NFE_MASTER SET FKVENDA = :VENDA, IMPORTOU = 'S' WHERE CODIGO = :N"),
            {{QStringLiteral(":VENDA"), venda}, {QStringLiteral(":N"), nota.codigo}});
}

QList<int> ImportacaoNFe::vendas(int nfe) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT FK_VENDA FROM NFE_VENDA WHERE FK_NFE = :N ORDER BY FK_VENDA"));
    c.bind(QStringLiteral(":N"), nfe).executar();
    QList<int> r;
    while (c.proximo())
        r << static_cast<int>(c.inteiro(QStringLiteral("FK_VENDA")));
    return r;
}

int ImportacaoNFe::notaComVenda(int venda) {
    // Older NF-e record only their last sale in FKVENDA.
    Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 M.NUMERO FROM NFE_MASTER M WHERE M.SITUACAO IN (") +
                              kViva +
                              QStringLiteral(") AND (M.FKVENDA = :V OR EXISTS (SELECT 1 FROM NFE_VENDA NV "
                                             "WHERE NV.FK_NFE = M.CODIGO AND NV.FK_VENDA = :V)) ORDER BY "
                                             "M.CODIGO"));
    c.bind(QStringLiteral(":V"), venda).executar();
    // 0 is the answer for "no NF-e", so a note found with number 0 is reported as 1; otherwise
    // recusaVendas would take the sale as free.
    return c.proximo() ? std::max(1, static_cast<int>(c.inteiro(QStringLiteral("NUMERO")))) : 0;
}

QString ImportacaoNFe::recusaVendas(const QList<int>& vendas) {
    pos::VendasNFe fonte(m_conexao);
    for (int codigo : vendas) {
        if (!fonte.finalizada(m_sessao.empresa, codigo))
            return QStringLiteral("Venda %1 não está finalizada ou não existe!").arg(codigo);
        if (const int numero = notaComVenda(codigo))
            return QStringLiteral("Venda %1 já foi importada na NF-e nº %2!").arg(codigo).arg(numero);
    }
    return QString();
}

// The whole list is checked before the first write, so one unusable sale refuses the import while
// the note is still untouched.
void ImportacaoNFe::importarVendas(NotaFiscal& nota, const QList<int>& vendas) {
    if (const QString recusa = recusaNota(nota); !recusa.isEmpty())
        throw Erro(recusa);
    if (const QString recusa = recusaVendas(vendas); !recusa.isEmpty())
        throw Erro(recusa);
    pos::VendasNFe fonte(m_conexao);
    QList<pos::VendaNFe> lidas;
    // The result is dereferenced without a test because recusaVendas has just refused any code for
    // which finalizada gives nothing.
    for (int codigo : vendas)
        lidas << *fonte.finalizada(m_sessao.empresa, codigo);
    NotasFiscais notas(m_conexao, m_sessao);
    financeiro::ReceberNFe receber(m_conexao);
    for (const pos::VendaNFe& v : lidas) {
        Transacao t(m_conexao);
        nota.desconto = v.desconto;
        // Each round replaces the previous sale: after importing 10 and then 12 the note holds 12,
        // and only NFE_VENDA still names both.
        nota.fkVenda = v.codigo;
        notas.gravar(nota);
        gravarCabecalhoExtra(
            nota, v.vendedor > 0 ? QVariant(v.vendedor) : QVariant(QMetaType::fromType<int>()), v.codigo);
        QList<Linha> linhas;
        for (const pos::ItemVendaNFe& i : fonte.itens(v.codigo))
            linhas << Linha{i.produto, i.qtd, i.preco};
        adicionarItens(nota, linhas);
        // Ties the sale's titles to the NF-e, which is how receber.parcelas finds them by the
        // note's code after the loop.
        receber.vincularVenda(v.codigo, nota.codigo);
        m_conexao.executar(QStringLiteral("INSERT INTO NFE_VENDA (FK_NFE, FK_VENDA) VALUES (:N, :V)"),
                           {{QStringLiteral(":N"), nota.codigo}, {QStringLiteral(":V"), v.codigo}});
        t.commit();
    }
    Currency recebiveis;
    for (const financeiro::ParcelaNFe& p : receber.parcelas(nota.codigo))
        recebiveis += p.valor;
    if (recebiveis > Currency()) {
        // Read again so that the total used below is the stored one, with the imported items in
        // it. If nothing is read, the note in memory is used.
        if (const auto lida = notas.ler(nota.codigo))
            nota = *lida;
        // The part not covered by titles counts as cash: a total of 100.00 with titles of 60.00
        // leaves 40.00. Without titles this step is skipped and dinheiro keeps its value.
        nota.dinheiro = nota.total - recebiveis;
        notas.gravar(nota);
    }
}

void ImportacaoNFe::importarOrcamentos(NotaFiscal& nota, const QList<int>& lista) {
    if (const QString recusa = recusaNota(nota); !recusa.isEmpty())
        throw Erro(recusa);
    orcamentos::Orcamentos fonte(m_conexao, m_sessao.empresa);
    NotasFiscais notas(m_conexao, m_sessao);
    for (int codigo : lista) {
        const auto o = fonte.abrir(codigo);
        // Quotes are checked one at a time inside the loop, unlike sales: if the second is not
        // finalised, the error comes after the first was already committed.
        if (!o || o->SITUACAO != QLatin1String("F") || o->FKEMPRESA != m_sessao.empresa)
            throw Erro(QStringLiteral("Orçamento %1 não está finalizado ou não existe!").arg(codigo));
        Transacao t(m_conexao);
        // A quote with a customer replaces the one on the note; a quote without one leaves the
        // note's customer. With several quotes the last customer given prevails.
        if (o->FK_CLIENTE > 0) {
            nota.idCliente = o->FK_CLIENTE;
            nota.nome = o->CLIENTE;
        }
        notas.gravar(nota);
        gravarCabecalhoExtra(
            nota, o->FKVENDEDOR > 0 ? QVariant(o->FKVENDEDOR) : QVariant(QMetaType::fromType<int>()),
            QVariant());
        QList<Linha> linhas;
        for (const orcamentos::ItemOrcamento& i : fonte.itens(codigo))
            linhas << Linha{i.FK_PRODUTO, moeda(i.QTD), i.PRECO};
        adicionarItens(nota, linhas);
        // Marked within the same transaction as the items: if the quote can no longer be marked,
        // the error comes before the commit and its items are not kept.
        if (!fonte.marcarImportado(codigo))
            throw Erro(QStringLiteral("Orçamento %1 não está finalizado ou não existe!").arg(codigo));
        t.commit();
    }
}

// Shared by both kinds of return. The callers have already checked the note and the return, and
// pass the direction: "E" for goods a customer brings back, "S" for goods going back to a
// supplier.
void ImportacaoNFe::importarDevolucao(NotaFiscal& nota, const QString& movimento,
                                      const QList<Linha>& linhas) {
    NotasFiscais notas(m_conexao, m_sessao);
    Transacao t(m_conexao);
    nota.finalidade = QStringLiteral("3");
    nota.movimento = movimento;
    nota.desconto = Currency();
    notas.gravar(nota);
    gravarCabecalhoExtra(nota, 1, QVariant());
    adicionarItens(nota, linhas);
    t.commit();
}

void ImportacaoNFe::importarDevolucaoVenda(NotaFiscal& nota, int devolucao) {
    if (const QString recusa = recusaNota(nota); !recusa.isEmpty())
        throw Erro(recusa);
    compras::DevolucoesVenda fonte(m_conexao, m_sessao);
    // A code of zero or less is not looked up and ends in the same message as a return that does
    // not exist, is not closed or belongs to another company.
    const auto d = devolucao > 0 ? fonte.ler(devolucao) : std::nullopt;
    if (!d || d->situacao != QLatin1String("F") || d->empresa != m_sessao.empresa)
        throw Erro(QStringLiteral("Devolução de Venda não está Fechada ou não existe!"));
    QList<Linha> linhas;
    for (const compras::ItemDevolucaoVenda& i : fonte.itens(devolucao))
        linhas << Linha{i.produto, moeda(i.qtd), i.preco};
    importarDevolucao(nota, QStringLiteral("E"), linhas);
}

void ImportacaoNFe::importarDevolucaoCompra(NotaFiscal& nota, int devolucao) {
    if (const QString recusa = recusaNota(nota); !recusa.isEmpty())
        throw Erro(recusa);
    compras::DevolucoesCompra fonte(m_conexao, m_sessao);
    const auto d = devolucao > 0 ? fonte.ler(devolucao) : std::nullopt;
    if (!d || d->situacao != QLatin1String("F") || d->empresa != m_sessao.empresa)
        throw Erro(QStringLiteral("Devolução de Compra não está Fechada ou não existe!"));
    const int crt = NotasFiscais(m_conexao, m_sessao).empresa().crt;
    QList<Linha> linhas;
    for (const compras::ItemDevolucaoCompra& i : fonte.itens(devolucao)) {
        const compras::ImpostosItemCompra compra = i.impostos;
        const compras::Quantidade devolvida = i.qtdDevolvida;
        // The callback runs later, inside adicionarItens, when this loop and its i are gone. It
        // therefore captures copies of the taxes, the quantity and crt; capturing by reference
        // would leave it reading dead variables.
        linhas << Linha{i.produto, moeda(i.qtdDevolvida), i.preco, [compra, devolvida, crt](ItemNFe& item) {
                            impostosDaCompra(item, compra, devolvida, crt);
                        }};
    }
    importarDevolucao(nota, QStringLiteral("S"), linhas);
}

} // namespace ortaga::nfe
