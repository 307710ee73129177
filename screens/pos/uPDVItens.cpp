// Item entry of the sale screen: the product field, the search grid, the quantity and price fields, the
// price look-up, the variant and serial dialogs, and removing lines. The checks and the storage are the
// item service's (ItensVenda); this file shows what it returns.
#include "Comandas.h"
#include "uPDV.h"
#include "uPDVBalcao.h"
#include "uPDVDelivery.h"

#include "Erro.h"
#include "Mensagens.h"
#include "Modal.h"
#include "PesquisaProdutos.h"
#include "uBuscaPreco.h"
#include "uCadProduto.h"
#include "uGrade.h"
#include "uPesquisa.h"
#include "uRemoveProduto.h"
#include "uSerial.h"
#include "uSupervisor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using namespace ortaga;
using namespace ortaga::pos;

namespace {

const QString PDV = QStringLiteral("PDV");

QString texto2(Currency v) {
    return v.toBrazilian(2);
}

// Shortest decimal form: "3", "1,25".
QString curto(Decimal<6> v, int casas) {
    QString t = v.toBrazilian(casas);
    if (t.contains(QLatin1Char(','))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char(',')))
            t.chop(1);
    }
    return t;
}

// "Item 2 - CERVEJA, quantidade 1": the line as the question about it names it.
QString descricaoLinha(const LinhaVenda& l) {
    const std::optional<Decimal<6>> q = Decimal<6>::parse(l.quantidade); // stored with a decimal point
    const QString qtd = q ? curto(*q, 3) : l.quantidade;
    return QStringLiteral("Item %1 - %2, quantidade %3").arg(l.item).arg(l.descricao.trimmed(), qtd);
}

void mostrarRecusa(const RecusaItem& r) {
    switch (r.tipo) {
    case RecusaItem::Tipo::Aviso:
        Mensagens::atencao(r.mensagem());
        break;
    case RecusaItem::Tipo::Mensagem:
        Mensagens::simples(r.mensagem());
        break;
    case RecusaItem::Tipo::Erro:
        Mensagens::erro(r.mensagem());
        break;
    }
}

} // namespace

RegrasItem TFrmPDV::regrasItem() const {
    return m_venda.regrasItem();
}

const ProdutoVenda* TFrmPDV::produtoAtual() const {
    return cursorPesqProd >= 0 && cursorPesqProd < qryPesqProd.size() ? &qryPesqProd[cursorPesqProd]
                                                                      : nullptr;
}

QLineEdit* TFrmPDV::campoQtd() const {
    QWidget* pagina = PgCtlPDV->currentWidget();
    return pagina == tabRestaurante ? EdtQtdR : pagina == tabDelivery ? edtQtdD : edtQtdP;
}

QLineEdit* TFrmPDV::campoPreco() const {
    QWidget* pagina = PgCtlPDV->currentWidget();
    return pagina == tabRestaurante ? edtPrecoR : pagina == tabDelivery ? edtPrecoD : EdtPrecoP;
}

Quantidade TFrmPDV::qtdCampo() const {
    return lerNumero(campoQtd()->text()).value_or(Quantidade::fromInt(1));
}

bool TFrmPDV::filtroTecla(QObject* alvo, QKeyEvent* k) {
    const QString t = k->text();
    const int tecla = k->key();
    const bool controle = tecla == Qt::Key_Backspace || tecla == Qt::Key_Tab || tecla == Qt::Key_Return ||
                          tecla == Qt::Key_Enter || tecla == Qt::Key_Escape || tecla == Qt::Key_Delete ||
                          tecla == Qt::Key_Left || tecla == Qt::Key_Right || tecla == Qt::Key_Home ||
                          tecla == Qt::Key_End || (k->modifiers() & Qt::ControlModifier) || t.isEmpty();
    if (alvo == EdtProdutoP || alvo == edtProdutoR || alvo == edtProdutoD) {
        auto* e = static_cast<QLineEdit*>(alvo);
        if (tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
            moverCursor(tecla == Qt::Key_Up ? -1 : 1);
            return true;
        }
        if (e->isReadOnly())
            return false;
        // After a leading "*" only the digits 1 to 9 and the control keys.
        if (e->text().trimmed().startsWith(QLatin1Char('*')) && !controle)
            return !(t.size() == 1 && t[0] >= u'1' && t[0] <= u'9');
        return false;
    }
    if (alvo == edtQtdP || alvo == EdtQtdR || alvo == edtQtdD) {
        // Fast-cashier mode keeps the quantity read-only (it is typed as "3*code"): what is typed there, a
        // scanned code above all, goes on in the product entry instead of being lost.
        if (static_cast<QLineEdit*>(alvo)->isReadOnly() && !controle && alvo == campoQtd()) {
            QLineEdit* produto = campoProduto();
            if (!produto->isReadOnly()) {
                produto->setFocus();
                produto->end(false);
                produto->insert(t);
            }
            return true;
        }
        const bool aceita = !controle && t.size() == 1 && (t[0].isDigit() || t[0] == u',');
        // What the field keeps of its text when typing starts (nothing when it is all selected): a scanner
        // types after it.
        if (aceita && !m_digitandoQtd) {
            auto* e = static_cast<QLineEdit*>(alvo);
            m_qtdAoFocar = e->selectedText() == e->text() ? QString() : e->text();
            m_digitandoQtd = true;
        }
        return !controle && !aceita;
    }
    if (alvo == EdtPrecoP || alvo == edtPrecoR || alvo == edtPrecoD)
        return !controle && !(t.size() == 1 && (t[0].isDigit() || t[0] == u',' || t[0] == u'.'));
    return false;
}

void TFrmPDV::mostrarBusca(bool mostrar) {
    paginaBalcao->mostrarBusca(mostrar, qryPesqProd, cursorPesqProd);
}

void TFrmPDV::lerMaisBusca() {
    if (m_pesqRestante.fim())
        return;
    const int de = static_cast<int>(qryPesqProd.size());
    try {
        qryPesqProd += m_pesqRestante.proximas(LinhasBuscaPorVez);
    } catch (const Erro& e) {
        m_pesqRestante = {};
        Mensagens::erro(e.mensagem());
    }
    if (paginaBalcao->buscaVisivel())
        paginaBalcao->preencherBusca(qryPesqProd, de);
}

void TFrmPDV::moverCursor(int passo) {
    if (paginaBalcao->buscaVisivel()) {
        if (qryPesqProd.isEmpty())
            return;
        if (cursorPesqProd + passo >= qryPesqProd.size())
            lerMaisBusca();
        cursorPesqProd = std::clamp(cursorPesqProd + passo, 0, static_cast<int>(qryPesqProd.size()) - 1);
        paginaBalcao->selecionarBusca(cursorPesqProd);
        PreencheBuscaPreco();
    } else if (!m_venda.itens().isEmpty()) {
        cursorItem = std::clamp(cursorItem + passo, 0, static_cast<int>(m_venda.itens().size()) - 1);
        paginaBalcao->selecionarItem(cursorItem);
    }
    DescricaoSetFocus(FocoEntrada::Inicio);
}

void TFrmPDV::EdtProdutoPChange(const QString& texto) {
    const QString t = texto.trimmed();
    if (!t.contains(QLatin1Char('*')))
        campoQtd()->setText(QStringLiteral("1"));
    if (PgCtlPDV->currentWidget() == TabPDV)
        mostrarBusca(false);
    if (!PesquisaProduto)
        return;
    const EntradaProduto e = analisarEntrada(t);
    vPosicao = e.vPosicao;
    vPesquisa = e.vPesquisa;
    if (t.isEmpty())
        return;
    // Digits alone wait for Enter.
    if (!EhNumero(vPesquisa))
        PesquisaDescricao(vPesquisa, CodProduto_Pesquisa);
    if (PgCtlPDV->currentWidget() == TabPDV && CodProduto_Pesquisa == 0)
        mostrarBusca(true);
}

void TFrmPDV::PesquisaCodBarra(const QString& pesquisa, const QString& entrada) {
    const Quantidade q = analisarEntrada(entrada).quantidade();
    m_pesqRestante = {};
    qryPesqProd = servicos().itens(regrasItem()).PesquisaCodBarra(pesquisa, entrada, q);
    cursorPesqProd = qryPesqProd.isEmpty() ? -1 : 0;
    m_textoBuscado = entrada;
    if (const ProdutoVenda* p = produtoAtual(); p && p->kit())
        servicos().vendas().ValidaComboFiscal(p->codigo);
}

void TFrmPDV::PesquisaDescricao(const QString& texto, int codigo) {
    const EntradaProduto e = analisarEntrada(campoProduto()->text());
    const Quantidade q = e.temQuantidade() ? e.quantidade() : qtdCampo();
    // The first rows now, the others as the cashier scrolls to them: a keystroke reads one screen.
    m_pesqRestante = {};
    m_pesqRestante = servicos().itens(regrasItem()).abrirPesquisaDescricao(texto, codigo, q);
    qryPesqProd = m_pesqRestante.proximas(LinhasBuscaPorVez);
    cursorPesqProd = qryPesqProd.isEmpty() ? -1 : 0;
    m_textoBuscado = campoProduto()->text();
    if (codigo != 0)
        mostrarBusca(false);
    if (produtoAtual()) {
        PrecoVariavel();
        PreencheBuscaPreco();
        ItemDesconhecido();
    }
}

void TFrmPDV::PreencheBuscaPreco() {
    const ProdutoVenda* p = produtoAtual();
    if (!p)
        return;
    const Preenchimento r = BuscaPreco(*p, campoProduto()->text(), qtdCampo(), regrasItem());
    if (!r.textoQuantidade.isEmpty())
        campoQtd()->setText(r.textoQuantidade);
    campoPreco()->setText(texto2(r.preco));
    if (PgCtlPDV->currentWidget() == TabPDV)
        paginaBalcao->totalItem(r.total);
}

void TFrmPDV::PrecoVariavel() {
    if (m_venda.caixaRapido() != true)
        return;
    const ProdutoVenda* p = produtoAtual();
    ehCaixaRapido = !(p && p->precoVariavel);
}

void TFrmPDV::ItemDesconhecido() {
    PrecoVariavel();
    if (m_venda.caixaRapido() == true)
        campoPreco()->setReadOnly(true);
    if (const ProdutoVenda* p = produtoAtual();
        p && p->codigo != 0 && !campoProduto()->text().trimmed().isEmpty())
        campoPreco()->setReadOnly(true);
}

void TFrmPDV::AtualizaDescricao(const QString& texto) {
    const ProdutoVenda* p = produtoAtual();
    if (texto.trimmed().isEmpty() || ehCaixaRapido == true || !p)
        return;
    PesquisaProduto = false;
    campoProduto()->setText(p->descricao);
    m_textoBuscado = p->descricao;
    PesquisaProduto = true;
}

void TFrmPDV::FechaVenda(const QString& texto) {
    if (!texto.trimmed().isEmpty())
        return;
    resetEntrada();
    btnFinalizaClick();
}

void TFrmPDV::EdtProdutoPEnter() {
    QLineEdit* entrada = campoProduto();
    if (entrada->isReadOnly())
        return;
    const EntradaProduto e = analisarEntrada(entrada->text());
    vPosicao = e.vPosicao;
    vPesquisa = e.vPesquisa;
    if (e.texto.startsWith(QLatin1Char('*')))
        return;
    try {
        if (!vPesquisa.isEmpty() && EhNumero(vPesquisa)) {
            PesquisaCodBarra(vPesquisa, entrada->text());
            if (!produtoAtual()) {
                Mensagens::informacao(QStringLiteral("Produto não econtrado ou falta de estoque!"));
                entrada->clear();
                entrada->setFocus();
                throw 0;
            }
            PreencheBuscaPreco();
        } else {
            if (const ProdutoVenda* p = produtoAtual(); p && p->kit())
                servicos().vendas().ValidaComboFiscal(p->codigo);
            AtualizaDescricao(entrada->text());
            PreencheBuscaPreco();
        }
        mostrarBusca(false);
        if (e.texto.isEmpty()) {
            FechaVenda(e.texto);
            return;
        }
        PrecoVariavel();
        BuscaPeso();
        const ProdutoVenda* p = produtoAtual();
        const bool balcao = PgCtlPDV->currentWidget() == TabPDV;
        if (ehCaixaRapido == true) {
            if (p && p->temGrade()) {
                ChamaGrade();
            } else if (p && p->serial) {
                if (balcao)
                    ChamaSerial();
            } else {
                ItemDesconhecido();
                // The delivery item's observation goes with it, typed before the code (Ctrl+O).
                InsereItem(entrada->text(),
                           entrada == edtProdutoD && paginaDelivery ? paginaDelivery->edtObsD->text()
                                                                    : QString(),
                           campoPreco()->text(), campoQtd()->text());
            }
        } else {
            if (balcao) {
                ChamaGrade();
                if (!ChamaSerial())
                    throw 0;
            }
            // On the delivery tab the item's observation comes first; its Enter goes on to the quantity.
            if (PgCtlPDV->currentWidget() == tabDelivery && paginaDelivery) {
                paginaDelivery->edtObsD->setFocus();
            } else {
                campoQtd()->setFocus();
                campoQtd()->selectAll();
            }
        }
    } catch (int) {
    } catch (const RecusaItem& r) {
        mostrarRecusa(r);
    } catch (const Erro& err) {
        Mensagens::erro(err.mensagem());
    }
    // A product without variants leaves the field empty in fast-cashier mode.
    const ProdutoVenda* p = produtoAtual();
    if (p && p->grade == QLatin1String("N") && ehCaixaRapido == true)
        entrada->clear();
}

void TFrmPDV::buscarAoSair() {
    QLineEdit* entrada = campoProduto();
    const QString t = entrada->text();
    if (entrada->isReadOnly() || t.trimmed().isEmpty() || t.trimmed() == m_textoBuscado.trimmed())
        return;
    const EntradaProduto e = analisarEntrada(t);
    if (e.texto.startsWith(QLatin1Char('*')) || e.vPesquisa.isEmpty())
        return;
    try {
        if (EhNumero(e.vPesquisa)) {
            PesquisaCodBarra(e.vPesquisa, t);
            if (!produtoAtual()) {
                Mensagens::informacao(QStringLiteral("Produto não econtrado ou falta de estoque!"));
                entrada->clear();
                QTimer::singleShot(0, entrada, [entrada] { entrada->setFocus(); });
                return;
            }
        } else {
            PesquisaDescricao(e.vPesquisa, 0);
        }
        PreencheBuscaPreco();
    } catch (const RecusaItem& r) {
        mostrarRecusa(r);
    } catch (const Erro& err) {
        Mensagens::erro(err.mensagem());
    }
}

void TFrmPDV::resetEntrada() {
    PesquisaProduto = false;
    campoProduto()->clear();
    m_textoBuscado.clear();
    PesquisaProduto = true;
    campoPreco()->setText(QStringLiteral("0,00"));
    campoQtd()->setText(QStringLiteral("1"));
    edtTotalItemP->setText(QStringLiteral("0,00"));
    FGrade = 0;
    vSerie = QStringLiteral("0");
    DescricaoSetFocus(FocoEntrada::Produto);
}

void TFrmPDV::InsereItem(const QString& produto, const QString& observacao, const QString& preco,
                         const QString& quantidade) {
    if (produto.trimmed().isEmpty() || produto.trimmed().startsWith(QLatin1Char('*')))
        return;
    // The product the entry names now: a text changed since the last look-up (typed and left with Tab) goes
    // through Enter's look-up, which stores it or says why not, never as the product looked up before.
    if (produto.trimmed() != m_textoBuscado.trimmed()) {
        if (m_relendoEntrada)
            return;
        m_relendoEntrada = true;
        const auto fim = qScopeGuard([this] { m_relendoEntrada = false; });
        QLineEdit* entrada = campoProduto();
        entrada->setFocus();
        const EntradaProduto e = analisarEntrada(entrada->text());
        try {
            if (!e.vPesquisa.isEmpty() && !EhNumero(e.vPesquisa))
                PesquisaDescricao(e.vPesquisa, 0);
        } catch (const Erro& err) {
            Mensagens::erro(err.mensagem());
            return;
        }
        EdtProdutoPEnter();
        return;
    }
    const ProdutoVenda* p = produtoAtual();
    if (!p)
        return;
    NovoItem item;
    item.venda = codigoVenda();
    item.mesa = contexto().mesa;
    item.entrada = produto;
    item.observacao = observacao;
    item.preco = lerNumero(preco).value_or(Decimal<6>()).to<Currency>(Rounding::HalfAwayFromZero);
    item.quantidade = lerNumero(quantidade).value_or(Quantidade::fromInt(1));
    item.grade = p->temGrade() ? std::max(FGrade, 0) : 0;
    item.serial = p->serial ? vSerie.toInt() : 0;
    item.etapa = etapa;
    try {
        const int linha = m_venda.inserirItem(regrasItem(), *p, item);
        if (linha > 0) {
            // A table's item goes to the kitchen as it is typed.
            if (m_venda.modo() == ModoVenda::Mesas && m_contexto.temImpressao()) {
                try {
                    servicos().imprimirItem(m_contexto.impressao(), item.venda, linha);
                } catch (const Erro& e) {
                    Mensagens::erro(e.mensagem());
                }
            }
            if (paginaDelivery)
                paginaDelivery->edtObsD->clear();
            resetEntrada();
            AbreVenda(codigoVenda());
            for (int i = 0; i < m_venda.itens().size(); ++i)
                if (m_venda.itens()[i].codigo == linha)
                    cursorItem = i;
            if (cursorItem >= 0)
                DBGridP->selectRow(cursorItem);
            lblStatusCaixa->clear();
        }
    } catch (const RecusaItem& r) {
        if (r.limpaEntrada)
            resetEntrada();
        mostrarRecusa(r);
        DescricaoSetFocus(FocoEntrada::Inicio);
    }
}

bool TFrmPDV::codigoLidoNaQuantidade() {
    QLineEdit* qtd = campoQtd();
    if (qtd->isReadOnly()) {
        // Fast-cashier mode: what was typed here went to the product entry; Enter takes it there.
        if (campoProduto()->text().trimmed().isEmpty())
            return false;
        campoProduto()->setFocus();
        EdtProdutoPEnter();
        return true;
    }
    const QString codigo = codigoNaQuantidade(qtd->text(), m_qtdAoFocar);
    m_digitandoQtd = false;
    if (codigo.isEmpty())
        return false;
    // A code read while the focus sat in the quantity goes to the product entry, as if read there.
    qtd->setText(QStringLiteral("1"));
    QLineEdit* produto = campoProduto();
    produto->setFocus();
    produto->setText(codigo);
    EdtProdutoPEnter();
    return true;
}

bool TFrmPDV::edtQtdPExit() {
    QLineEdit* qtd = campoQtd();
    const std::optional<Decimal<6>> n = lerNumero(qtd->text());
    if (!n || n->isZero()) {
        const QString digitado = qtd->text().trimmed();
        qtd->setText(QStringLiteral("1"));
        qtd->selectAll();
        Mensagens::atencao(QStringLiteral("Quantidade ") + digitado + QStringLiteral(" inválida!"));
        qtd->setFocus();
        return false;
    }
    if (const ProdutoVenda* p = produtoAtual()) {
        const Currency preco = precoRegra(*p, *n, QDate::currentDate());
        if (preco > Currency())
            campoPreco()->setText(curto(preco.to<Decimal<6>>(), 4));
    }
    const Currency preco =
        lerNumero(campoPreco()->text()).value_or(Decimal<6>()).to<Currency>(Rounding::HalfAwayFromZero);
    if (PgCtlPDV->currentWidget() == TabPDV)
        paginaBalcao->totalItem(valorLinha(*n, preco));
    return true;
}

void TFrmPDV::edtPrecoPExit() {
    if (m_saindoPreco)
        return;
    m_saindoPreco = true;
    const Quantidade q = qtdCampo();
    const Currency preco =
        lerNumero(campoPreco()->text()).value_or(Decimal<6>()).to<Currency>(Rounding::HalfAwayFromZero);
    if (PgCtlPDV->currentWidget() == TabPDV)
        paginaBalcao->totalItem(valorLinha(q, preco));
    InsereItem(campoProduto()->text(),
               campoProduto() == edtProdutoD && paginaDelivery ? paginaDelivery->edtObsD->text() : QString(),
               campoPreco()->text(), campoQtd()->text());
    ConfiguraTipodecaixa();
    m_saindoPreco = false;
}

void TFrmPDV::AtualziaPrecoGrade(Quantidade q) {
    if (FGrade <= 0)
        return;
    const Currency preco = servicos().itens(regrasItem()).precoGrade(FGrade);
    if (preco > Currency()) {
        campoPreco()->setText(texto2(preco));
        if (PgCtlPDV->currentWidget() == TabPDV)
            paginaBalcao->totalItem(valorLinha(q, preco));
    }
}

void TFrmPDV::ChamaGrade() {
    const ProdutoVenda* p = produtoAtual();
    if (!p || !p->temGrade())
        return;
    FGrade = -1;
    {
        TFrmGrade grade(m_contexto, m_contexto.servico<catalogo::PesquisaProdutos>().grades(p->codigo));
        connect(&grade, &TFrmGrade::linhaMudou, this, [this](const Currency& preco) {
            EdtPrecoP->setText(texto2(preco));
            paginaBalcao->totalItem(valorLinha(qtdCampo(), preco));
        });
        forms::executarModal(grade);
        FGrade = grade.idGrade;
    }
    AtualziaPrecoGrade(qtdCampo());
    if (PgCtlPDV->currentWidget() != TabPDV || ehCaixaRapido == true)
        InsereItem(campoProduto()->text(),
                   campoProduto() == edtProdutoD && paginaDelivery ? paginaDelivery->edtObsD->text()
                                                                   : QString(),
                   campoPreco()->text(), campoQtd()->text());
}

bool TFrmPDV::ChamaSerial() {
    vSerie = QStringLiteral("0");
    const ProdutoVenda* p = produtoAtual();
    if (!p || !p->serial)
        return true;
    TfrmSerial serial(m_contexto);
    forms::executarModal(serial);
    try {
        vSerie =
            QString::number(servicos().itens(regrasItem()).BaixaSerial(p->codigo, serial.edtSerial->text()));
    } catch (const RecusaItem& r) {
        mostrarRecusa(r);
        return false;
    }
    if (ehCaixaRapido == true)
        InsereItem(campoProduto()->text(),
                   campoProduto() == edtProdutoD && paginaDelivery ? paginaDelivery->edtObsD->text()
                                                                   : QString(),
                   campoPreco()->text(), campoQtd()->text());
    return true;
}

void TFrmPDV::DescricaoSetFocus(FocoEntrada foco) {
    QWidget* pagina = PgCtlPDV->currentWidget();
    if (pagina == tabDelivery) {
        if (foco == FocoEntrada::Inicio) {
            if (pnDelivery->isEnabled())
                edtFone->setFocus();
        } else if (PanelPDV->isEnabled()) {
            edtProdutoD->setFocus();
        }
        return;
    }
    QLineEdit* e = campoProduto();
    QWidget* painel = pagina == tabRestaurante ? pnRestaurante : PanelPDV;
    if (painel->isEnabled() && e->isEnabled())
        e->setFocus();
}

void TFrmPDV::DBGridSetFocus() {
    DBGridP->viewport()->update();
    DBGridP->setFocus();
}

void TFrmPDV::btnAvancadaClick() {
    try {
        TfrmPesquisa pesquisa(m_contexto);
        pesquisa.setWindowTitle(QStringLiteral("Pesquisa Detalhada"));
        forms::executarModal(pesquisa);
        if (!pesquisa.vDescricao.trimmed().isEmpty())
            campoProduto()->setText(pesquisa.vDescricao);
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    DescricaoSetFocus(FocoEntrada::Inicio);
}

void TFrmPDV::btnBuscaPrecoClick() {
    TFrmBuscaPreco busca(m_contexto, regrasItem().prefixoBalanca);
    forms::executarModal(busca);
}

void TFrmPDV::DBGridPDblClick() {
    if (m_venda.itens().isEmpty() || cursorItem < 0 || !m_partida.liberaProduto)
        return;
    try {
        TFrmCadProduto cadastro(m_contexto);
        if (cadastro.editar(m_venda.itens()[cursorItem].produto))
            forms::executarModal(cadastro);
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    qryPesqProd.clear();
    m_pesqRestante = {};
    cursorPesqProd = -1;
    m_textoBuscado.clear();
}

// ---- Removing lines ----

void TFrmPDV::btnDelItemClick() {
    Vendas& vendas = servicos().vendas();
    try {
        const QString nfce = vendas.GerouNFCe(codigoVenda(), QStringLiteral("EXCLUIR ITEM"),
                                              m_venda.configuracao.tipoAplicativo());
        if (m_venda.itens().isEmpty() || cursorItem < 0 || cursorItem >= m_venda.itens().size()) {
            DescricaoSetFocus(FocoEntrada::Inicio);
            return;
        }
        // The question names the line chosen, so the cashier sees which one goes.
        const LinhaVenda linha = m_venda.itens()[cursorItem];
        if (!Mensagens::confirmacao(QStringLiteral("Deseja excluir o item?\r\n") + descricaoLinha(linha) +
                                    QStringLiteral("\r\n") + nfce)) {
            DescricaoSetFocus(FocoEntrada::Inicio);
            return;
        }
        if (m_venda.supervisorParaExcluir() &&
            !AutorizaSupervisor(m_contexto, objectName(), QStringLiteral("Excluir Item"),
                                QStringLiteral("Venda nº %1, item %2").arg(codigoVenda()).arg(linha.item))) {
            DescricaoSetFocus(FocoEntrada::Inicio);
            return;
        }
        ItensVenda itens = servicos().itens(regrasItem());
        const int codigo = linha.codigo;
        if (PgCtlPDV->currentWidget() == tabRestaurante && m_venda.empresaSC()) {
            itens.cancelarItem(codigo);
            // The kitchen learns that the line it made is cancelled.
            if (m_contexto.temImpressao())
                servicos().imprimirItem(m_contexto.impressao(), codigoVenda(), codigo);
        } else
            itens.excluirItem(codigo, etapa);
        vendas.zerarDescontoAposExclusao(codigoVenda());
        AbreVenda(codigoVenda());
        statusLivre();
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    DescricaoSetFocus(FocoEntrada::Inicio);
}

void TFrmPDV::btnRemoveProdutoClick() {
    if (m_venda.itens().isEmpty()) {
        Mensagens::informacao(QStringLiteral("Não existe item para remover!"));
        return;
    }
    // The same authorisation as Del.
    if (m_venda.supervisorParaExcluir() &&
        !AutorizaSupervisor(m_contexto, objectName(), QStringLiteral("Remover Item"),
                            QStringLiteral("Venda nº %1").arg(codigoVenda())))
        return;
    try {
        TFrmRemoveProduto remove(m_contexto, [this](const QString& codBarra) {
            const bool removeu =
                servicos().itens(regrasItem()).excluirPorCodBarra(codigoVenda(), codBarra, etapa);
            if (removeu)
                AbreVenda(codigoVenda());
            return removeu;
        });
        forms::executarModal(remove);
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    statusLivre();
    DescricaoSetFocus(FocoEntrada::Inicio);
}
