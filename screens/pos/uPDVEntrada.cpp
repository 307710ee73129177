// Item entry of the sale screen: the product field, the search grid, the quantity and price fields, the
// price look-up, the variant and serial dialogs. The state and the checks are the entry model's and the item
// service's; this file shows what they return.
#include "uPDVEntrada.h"

#include "uPDVBalcao.h"

#include "Erro.h"
#include "Mensagens.h"
#include "Modal.h"
#include "uBuscaPreco.h"
#include "uDefault.h"
#include "uGrade.h"
#include "uPesquisa.h"
#include "uSerial.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>

using namespace ortaga;
using namespace ortaga::pos;

namespace {

QString texto2(Currency v) {
    return v.toBrazilian(2);
}

// Text that lerNumero can't read becomes a default Decimal<6> instead of an error, and the value
// is rounded half away from zero on its way to Currency, so the total can be computed while the
// field is half typed.
Currency lerPreco(const QString& texto) {
    return lerNumero(texto).value_or(Decimal<6>()).to<Currency>(Rounding::HalfAwayFromZero);
}

// The refusal's tipo picks the dialog. The switch has no default, so a new Tipo shows nothing
// until it gets a case here.
void mostrarRecusaItem(const RecusaItem& r) {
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

// The window is the QObject parent and destroys this object with itself. The base is built before
// the members, so tela.janela is read before std::move takes tela's contents.
TEntradaPDV::TEntradaPDV(TelaEntradaPDV tela, EntradaItem& item, SessaoVenda& venda, ServicoVenda& servicos,
                         catalogo::PesquisaProdutos& produtos)
    : QObject(tela.janela), m_tela(std::move(tela)), m_item(item), m_venda(venda), m_servicos(servicos),
      m_produtos(produtos) {
    ligar();
}

bool TEntradaPDV::balcao() const {
    return m_tela.aba() == ModoVenda::Balcao;
}

// The tab is asked on each call, so the same call gives another field after a tab change. Any mode
// other than Mesas and Delivery falls back to the counter's field; campoQtd and campoPreco follow
// the same rule.
QLineEdit* TEntradaPDV::campoProduto() const {
    const ModoVenda aba = m_tela.aba();
    return aba == ModoVenda::Mesas      ? m_tela.mesas.produto
           : aba == ModoVenda::Delivery ? m_tela.delivery.produto
                                        : m_tela.balcao.produto;
}

QLineEdit* TEntradaPDV::campoQtd() const {
    const ModoVenda aba = m_tela.aba();
    return aba == ModoVenda::Mesas      ? m_tela.mesas.qtd
           : aba == ModoVenda::Delivery ? m_tela.delivery.qtd
                                        : m_tela.balcao.qtd;
}

QLineEdit* TEntradaPDV::campoPreco() const {
    const ModoVenda aba = m_tela.aba();
    return aba == ModoVenda::Mesas      ? m_tela.mesas.preco
           : aba == ModoVenda::Delivery ? m_tela.delivery.preco
                                        : m_tela.balcao.preco;
}

// Compares with the fields of all three tabs, not just those of the tab shown.
bool TEntradaPDV::ehCampo(QObject* alvo) const {
    for (const CamposItemPDV* c : {&m_tela.balcao, &m_tela.mesas, &m_tela.delivery})
        if (alvo == c->produto || alvo == c->qtd || alvo == c->preco)
            return true;
    return false;
}

// Unreadable text counts as quantity 1, but a zero that was typed stays zero here; sairQtd is the
// one that refuses it.
Quantidade TEntradaPDV::qtdCampo() const {
    return lerNumero(campoQtd()->text()).value_or(Quantidade::fromInt(1));
}

// The product field in use tells whether the delivery tab is shown. On the other tabs, or when the
// screen gave no observation field, the item gets an empty text.
QString TEntradaPDV::observacao() const {
    return campoProduto() == m_tela.delivery.produto && m_tela.observacao ? m_tela.observacao->text()
                                                                          : QString();
}

// The item total is passed on from the counter tab alone; on the other tabs the call does nothing,
// so callers need not check the tab.
void TEntradaPDV::totalItem(Currency total) {
    if (balcao())
        m_tela.pagina->totalItem(total);
}

void TEntradaPDV::ligar() {
    TfrmDefault* janela = m_tela.janela;
    // The product fields search as they change; Enter takes the product, moves from quantity to price and
    // from price back to the product (which stores the item).
    for (const CamposItemPDV* c : {&m_tela.balcao, &m_tela.mesas, &m_tela.delivery}) {
        QLineEdit* e = c->produto;
        // setText from code fires this as well as typing does, which is why the methods that write
        // a description switch m_pesquisa off first. A change in a field of a tab that isn't shown
        // is ignored.
        connect(e, &QLineEdit::textChanged, this, [this, e](const QString& t) {
            if (e == campoProduto())
                mudou(t);
        });
        // Qt reports the main Enter and the keypad's as two different keys, so both are
        // registered.
        for (int k : {Qt::Key_Return, Qt::Key_Enter}) {
            janela->teclaEm(k, e, [this] { enter(); });
            janela->teclaEm(k, c->qtd, [this] {
                // This test comes before sairQtd: a scanned barcode would otherwise be checked and
                // priced as a quantity. When it returns true, it has already run enter() and this
                // key has nothing left to do.
                if (codigoLidoNaQuantidade())
                    return;
                if (sairQtd()) {
                    campoPreco()->setFocus();
                    // Taken whole: what is typed replaces the price instead of joining it.
                    campoPreco()->selectAll();
                }
            });
        }
    }
    for (const CamposItemPDV* c : {&m_tela.balcao, &m_tela.mesas, &m_tela.delivery})
        for (int k : {Qt::Key_Return, Qt::Key_Enter})
            janela->teclaEm(k, c->preco, [this] {
                sairPreco();
                focar(Foco::Inicio);
            });
}

// Returns true just for a key that filtroTecla refuses, which keeps it from the field. Focus
// events are acted on here and still go on to the widget.
bool TEntradaPDV::filtrar(QObject* alvo, QEvent* evento) {
    const bool visivel = m_tela.janela->isVisible();
    if (evento->type() == QEvent::KeyPress && visivel && filtroTecla(alvo, static_cast<QKeyEvent*>(evento)))
        return true;
    const auto qtd = [this](QObject* o) {
        return o == m_tela.balcao.qtd || o == m_tela.mesas.qtd || o == m_tela.delivery.qtd;
    };
    const auto preco = [this](QObject* o) {
        return o == m_tela.balcao.preco || o == m_tela.mesas.preco || o == m_tela.delivery.preco;
    };
    // Entering or leaving a quantity field ends the typing run, so the next accepted key records
    // anew what the field held.
    if ((evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) && qtd(alvo))
        m_digitandoQtd = false;
    // A price field is taken whole when it gets the focus: what is typed replaces it instead of being
    // appended to the registered price.
    if (evento->type() == QEvent::FocusIn && preco(alvo)) {
        auto* campo = static_cast<QLineEdit*>(alvo);
        campo->selectAll();
        // Again after a click that gave the focus has placed the cursor.
        QTimer::singleShot(0, campo, [campo] {
            // The timer runs after the current events, when the focus may already be elsewhere.
            // With campo as its context, the call is dropped if the field is destroyed first.
            if (campo->hasFocus())
                campo->selectAll();
        });
    }
    // Leaving the product entry by Tab looks up what it holds, so the price shown is that product's.
    if (evento->type() == QEvent::FocusOut && visivel && alvo == campoProduto()) {
        // Focus lost by a mouse click, a popup or a window change has another reason and starts no
        // look-up.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(evento)->reason();
        if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason)
            buscarAoSair();
    }
    // Leaving the quantity field checks it; leaving the price field stores the item.
    if (evento->type() == QEvent::FocusOut && visivel) {
        // The focus is still on its way to another widget here, so a setFocus made now could be
        // overridden; the zero timer brings it back once the move is over. Enter in the quantity
        // field also passes here when it moves to the price, so sairQtd runs twice and must give
        // the same result both times.
        if (qtd(alvo) && alvo == campoQtd() && !sairQtd())
            QTimer::singleShot(0, campoQtd(), [this] { campoQtd()->setFocus(); });
        else if (preco(alvo) && alvo == campoPreco())
            sairPreco();
    }
    return false;
}

// True means the key is swallowed. Each group of fields has its own accepted characters, and keys
// for any other widget pass.
bool TEntradaPDV::filtroTecla(QObject* alvo, QKeyEvent* k) {
    const QString t = k->text();
    const int tecla = k->key();
    // Editing keys, Ctrl combinations and keys that produce no text, such as the function keys,
    // count as control keys, so the character filters below don't block shortcuts.
    const bool controle = tecla == Qt::Key_Backspace || tecla == Qt::Key_Tab || tecla == Qt::Key_Return ||
                          tecla == Qt::Key_Enter || tecla == Qt::Key_Escape || tecla == Qt::Key_Delete ||
                          tecla == Qt::Key_Left || tecla == Qt::Key_Right || tecla == Qt::Key_Home ||
                          tecla == Qt::Key_End || (k->modifiers() & Qt::ControlModifier) || t.isEmpty();
    if (alvo == m_tela.balcao.produto || alvo == m_tela.mesas.produto || alvo == m_tela.delivery.produto) {
        auto* e = static_cast<QLineEdit*>(alvo);
        // Handled before the read-only test, so the arrows still move through the search grid or
        // the sale's lines when the product field is locked.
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
    if (alvo == m_tela.balcao.qtd || alvo == m_tela.mesas.qtd || alvo == m_tela.delivery.qtd) {
        // Fast-cashier mode keeps the quantity read-only (it is typed as "3*code"): what is typed there, a
        // scanned code above all, goes on in the product entry instead of being lost.
        if (static_cast<QLineEdit*>(alvo)->isReadOnly() && !controle && alvo == campoQtd()) {
            QLineEdit* produto = campoProduto();
            if (!produto->isReadOnly()) {
                // With a scan of 789, the 7 moves the focus and is inserted here, and the 8 and 9
                // then arrive at the product field by themselves. end(false) drops any selection
                // first, since insert would replace the selected text.
                produto->setFocus();
                produto->end(false);
                produto->insert(t);
            }
            return true;
        }
        // The quantity takes digits and a comma; the price field below takes a dot as well.
        const bool aceita = !controle && t.size() == 1 && (t[0].isDigit() || t[0] == u',');
        // What the field keeps of its text when typing starts (nothing when it is all selected): a scanner
        // types after it.
        if (aceita && !m_digitandoQtd) {
            auto* e = static_cast<QLineEdit*>(alvo);
            // With "1" fully selected, the first digit replaces it and nothing is kept. With the
            // cursor after the "1", that "1" is kept, and codigoLidoNaQuantidade later hands it
            // over with the final text to tell a code from a quantity.
            m_qtdAoFocar = e->selectedText() == e->text() ? QString() : e->text();
            m_digitandoQtd = true;
        }
        return !controle && !aceita;
    }
    if (alvo == m_tela.balcao.preco || alvo == m_tela.mesas.preco || alvo == m_tela.delivery.preco)
        return !controle && !(t.size() == 1 && (t[0].isDigit() || t[0] == u',' || t[0] == u'.'));
    return false;
}

void TEntradaPDV::tomarBusca(int linha) {
    if (!m_item.tomar(linha))
        return;
    const QString t = campoProduto()->text();
    // The quantity typed before the star survives the choice: with "3*caf" the star is at 1,
    // left(2) gives "3*", and the full description is put after it.
    const qsizetype estrela = t.indexOf(QLatin1Char('*'));
    // While this is false, mudou still resets the quantity and hides the grid but doesn't search,
    // so writing the description can't replace the product just taken. definirBuscado then records
    // the new text as looked up; without it inserir would look it up again.
    m_pesquisa = false;
    campoProduto()->setText((estrela >= 0 ? t.left(estrela + 1) : QString()) +
                            m_item.produtoAtual()->descricao);
    m_item.definirBuscado(campoProduto()->text());
    m_pesquisa = true;
    focar(Foco::Produto);
}

void TEntradaPDV::clicarBusca(int linha) {
    if (linha < 0 || linha >= m_item.produtos().size())
        return;
    // A copy, because the setText below runs mudou, whose search can refill the list this row
    // belongs to.
    const ProdutoVenda p = m_item.produtos()[linha];
    m_tela.balcao.produto->setText(p.descricao);
    m_codigoPesquisa = p.codigo;
    // When the counter tab is shown, mudou has set m_pesquisaTexto from the description during the
    // setText above. The non-zero code narrows the search to the clicked product and closes the
    // grid; it goes back to 0 afterwards so that later typing searches by text again.
    pesquisarDescricao(m_pesquisaTexto, m_codigoPesquisa);
    m_codigoPesquisa = 0;
    m_tela.balcao.produto->setFocus();
}

void TEntradaPDV::mostrarBusca(bool mostrar) {
    m_tela.pagina->mostrarBusca(mostrar, m_item.produtos(), m_item.cursor());
}

// lerMais gives the index of the first new row, and just the rows from there on are added to the
// grid. A negative result, or an error after its message, leaves the grid as it is.
void TEntradaPDV::lerMaisBusca() {
    int de = -1;
    try {
        de = m_item.lerMais();
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    if (de >= 0 && m_tela.pagina->buscaVisivel())
        m_tela.pagina->preencherBusca(m_item.produtos(), de);
}

void TEntradaPDV::moverCursor(int passo) {
    if (m_tela.pagina->buscaVisivel()) {
        if (m_item.produtos().isEmpty())
            return;
        // More rows are read before the clamp so the step can reach them. With 50 rows and the
        // cursor on 49, a step down gives 50 and asks for more; if none come, the clamp keeps the
        // cursor on 49.
        if (m_item.cursor() + passo >= m_item.produtos().size())
            lerMaisBusca();
        m_item.tomar(std::clamp(m_item.cursor() + passo, 0, static_cast<int>(m_item.produtos().size()) - 1));
        m_tela.pagina->selecionarBusca(m_item.cursor());
        preencher();
    } else if (!m_venda.itens().isEmpty()) {
        m_item.linhaAtual =
            std::clamp(m_item.linhaAtual + passo, 0, static_cast<int>(m_venda.itens().size()) - 1);
        m_tela.pagina->selecionarItem(m_item.linhaAtual);
    }
    focar(Foco::Inicio);
}

void TEntradaPDV::mudou(const QString& texto) {
    const QString t = texto.trimmed();
    // Without a star the text names no quantity, so one left from an earlier entry goes back to 1.
    // This also happens when the text is set by code with m_pesquisa off.
    if (!t.contains(QLatin1Char('*')))
        campoQtd()->setText(QStringLiteral("1"));
    if (balcao())
        mostrarBusca(false);
    if (!m_pesquisa)
        return;
    const EntradaProduto e = analisarEntrada(t);
    m_pesquisaTexto = e.vPesquisa;
    if (t.isEmpty())
        return;
    // Digits alone wait for Enter.
    if (!EhNumero(m_pesquisaTexto))
        pesquisarDescricao(m_pesquisaTexto, m_codigoPesquisa);
    // A non-zero code means that a row was just chosen, so the grid stays closed.
    if (balcao() && m_codigoPesquisa == 0)
        mostrarBusca(true);
}

void TEntradaPDV::pesquisarCodBarra(const QString& pesquisa, const QString& entrada) {
    m_item.pesquisarCodBarra(pesquisa, entrada);
}

// Code 0 searches by the text alone; another value means the product is already chosen, and the
// grid closes. If the search leaves a current product, its quantity, price and price lock are
// shown at once.
void TEntradaPDV::pesquisarDescricao(const QString& texto, int codigo) {
    m_item.pesquisarDescricao(texto, codigo, campoProduto()->text(), qtdCampo());
    if (codigo != 0)
        mostrarBusca(false);
    if (m_item.produtoAtual()) {
        m_item.seguirPrecoVariavel();
        preencher();
        precoFixo();
    }
}

void TEntradaPDV::preencher() {
    const std::optional<Preenchimento> r = m_item.preenchimento(campoProduto()->text(), qtdCampo());
    if (!r)
        return;
    // An empty text means there is no quantity to write, so what the user typed stays.
    if (!r->textoQuantidade.isEmpty())
        campoQtd()->setText(r->textoQuantidade);
    campoPreco()->setText(texto2(r->preco));
    totalItem(r->total);
}

// This can lock the price field but doesn't unlock it; configurarCampos, called at the end of
// sairPreco, sets the lock again by the sale's own rule.
void TEntradaPDV::precoFixo() {
    m_item.seguirPrecoVariavel();
    if (m_item.precoFixo(campoProduto()->text()))
        campoPreco()->setReadOnly(true);
}

void TEntradaPDV::tomarDescricao(const QString& texto) {
    const std::optional<QString> descricao = m_item.descricaoTomada(texto);
    if (!descricao)
        return;
    m_pesquisa = false;
    campoProduto()->setText(*descricao);
    m_item.definirBuscado(*descricao);
    m_pesquisa = true;
}

// Digits are looked up by code here; other text relies on the product the search found while it
// was typed. An empty entry goes to payment. After that, fast-cashier mode stores the item, while
// normal mode moves on to the next field.
void TEntradaPDV::enter() {
    QLineEdit* entrada = campoProduto();
    if (entrada->isReadOnly())
        return;
    const EntradaProduto e = analisarEntrada(entrada->text());
    m_pesquisaTexto = e.vPesquisa;
    if (e.texto.startsWith(QLatin1Char('*')))
        return;
    try {
        if (!m_pesquisaTexto.isEmpty() && EhNumero(m_pesquisaTexto)) {
            pesquisarCodBarra(m_pesquisaTexto, entrada->text());
            if (!m_item.produtoAtual()) {
                Mensagens::informacao(QStringLiteral("Produto não econtrado ou falta de estoque!"));
                entrada->clear();
                entrada->setFocus();
                // Leaves the whole try block for the silent catch (int), because the message has
                // already been shown.
                throw 0;
            }
            preencher();
        } else {
            // A kit is validated before its description is taken; an exception thrown here ends
            // the entry before anything is filled in.
            if (const ProdutoVenda* p = m_item.produtoAtual(); p && p->kit())
                m_servicos.vendas().ValidaComboFiscal(p->codigo);
            tomarDescricao(entrada->text());
            preencher();
        }
        mostrarBusca(false);
        // The entry is cleared before payment opens, so no half-typed item is left behind it.
        if (e.texto.isEmpty()) {
            cancelar();
            m_tela.concluirVenda();
            return;
        }
        m_item.seguirPrecoVariavel();
        m_tela.buscarPeso();
        const ProdutoVenda* p = m_item.produtoAtual();
        // grade() and serial() store the item themselves in this mode, so inserirDoCampo is called
        // here just for products that need neither dialog.
        if (m_item.rapido()) {
            if (p && p->temGrade()) {
                grade();
            } else if (p && p->serial) {
                if (balcao())
                    serial();
            } else {
                precoFixo();
                // The delivery item's observation goes with it, typed before the code (Ctrl+O).
                inserirDoCampo();
            }
        } else {
            if (balcao()) {
                grade();
                // False means the serial was refused and its message shown; a product without
                // serial gives true. The throw keeps the focus from going on to the quantity.
                if (!serial())
                    throw 0;
            }
            // On the delivery tab the item's observation comes first; its Enter goes on to the quantity.
            if (m_tela.aba() == ModoVenda::Delivery && m_tela.observacao) {
                m_tela.observacao->setFocus();
            } else {
                campoQtd()->setFocus();
                campoQtd()->selectAll();
            }
        }
    } catch (int) {
    } catch (const RecusaItem& r) {
        mostrarRecusaItem(r);
    } catch (const Erro& err) {
        Mensagens::erro(err.mensagem());
    }
    // A product without variants leaves the field empty in fast-cashier mode.
    const ProdutoVenda* p = m_item.produtoAtual();
    // The catch blocks above also lead here, so in this mode the field is emptied after a refusal
    // too.
    if (p && p->grade == QLatin1String("N") && m_item.rapido())
        entrada->clear();
}

// Does the look-up part of enter() but stores nothing and opens no dialog. Text already looked up
// is skipped, so tabbing through the fields doesn't repeat the search or overwrite a price.
void TEntradaPDV::buscarAoSair() {
    QLineEdit* entrada = campoProduto();
    const QString t = entrada->text();
    if (entrada->isReadOnly() || t.trimmed().isEmpty() || m_item.buscado(t))
        return;
    const EntradaProduto e = analisarEntrada(t);
    if (e.texto.startsWith(QLatin1Char('*')) || e.vPesquisa.isEmpty())
        return;
    try {
        if (EhNumero(e.vPesquisa)) {
            pesquisarCodBarra(e.vPesquisa, t);
            if (!m_item.produtoAtual()) {
                Mensagens::informacao(QStringLiteral("Produto não econtrado ou falta de estoque!"));
                entrada->clear();
                // Delayed because the field is losing the focus at this moment.
                QTimer::singleShot(0, entrada, [entrada] { entrada->setFocus(); });
                return;
            }
        } else {
            pesquisarDescricao(e.vPesquisa, 0);
        }
        preencher();
    } catch (const RecusaItem& r) {
        mostrarRecusaItem(r);
    } catch (const Erro& err) {
        Mensagens::erro(err.mensagem());
    }
}

void TEntradaPDV::cancelar() {
    // Clearing must not start a search. The looked-up text is emptied together with the field, so
    // that the two still agree for the test in inserir.
    m_pesquisa = false;
    campoProduto()->clear();
    m_item.definirBuscado(QString());
    m_pesquisa = true;
    campoPreco()->setText(QStringLiteral("0,00"));
    campoQtd()->setText(QStringLiteral("1"));
    m_tela.pagina->totalItem(Currency());
    m_item.limparEscolhas();
    focar(Foco::Produto);
}

void TEntradaPDV::inserirDoCampo() {
    // text() returns copies that live until the call ends, so inserir can clear the fields through
    // cancelar while it still uses these values.
    inserir(campoProduto()->text(), observacao(), campoPreco()->text(), campoQtd()->text());
}

void TEntradaPDV::inserir(const QString& produto, const QString& obs, const QString& preco,
                          const QString& quantidade) {
    // sairPreco calls this whenever the price field is left, so an entry that names no product is
    // ignored without a message.
    if (produto.trimmed().isEmpty() || produto.trimmed().startsWith(QLatin1Char('*')))
        return;
    // The product the entry names now: a text changed since the last look-up (typed and left with Tab) goes
    // through Enter's look-up, which stores it or says why not, never as the product looked up before.
    if (!m_item.buscado(produto)) {
        if (m_relendoEntrada)
            return;
        // enter() can come back to inserir in fast-cashier mode. If the text still doesn't count
        // as looked up then, the flag ends the second call instead of looping. The scope guard
        // clears it on every way out, exceptions included.
        m_relendoEntrada = true;
        const auto fim = qScopeGuard([this] { m_relendoEntrada = false; });
        QLineEdit* entrada = campoProduto();
        entrada->setFocus();
        const EntradaProduto e = analisarEntrada(entrada->text());
        try {
            // Digits are left to enter(), which looks them up by code. Other text has to be
            // searched first, since enter() just takes the product already found.
            if (!e.vPesquisa.isEmpty() && !EhNumero(e.vPesquisa))
                pesquisarDescricao(e.vPesquisa, 0);
        } catch (const Erro& err) {
            Mensagens::erro(err.mensagem());
            return;
        }
        enter();
        // In normal mode enter() only fills the entry and moves the focus, so the item is stored
        // later, when the user leaves the price again.
        return;
    }
    if (!m_item.produtoAtual())
        return;
    const NovoItem item = m_item.novoItem(produto, obs, preco, quantidade, m_tela.mesa());
    try {
        const int linha = m_item.inserir(item);
        if (linha > 0) {
            // A table's item goes to the kitchen as it is typed.
            Contexto& contexto = m_tela.janela->contexto();
            if (m_venda.modo() == ModoVenda::Mesas && contexto.temImpressao()) {
                // The item is already stored at this point, so a printing failure is shown and the
                // screen is still refreshed below.
                try {
                    m_servicos.imprimirItem(contexto.impressao(), item.venda, linha);
                } catch (const Erro& e) {
                    Mensagens::erro(e.mensagem());
                }
            }
            if (m_tela.observacao)
                m_tela.observacao->clear();
            // The entry is cleared first, then the sale is shown again, and the stored line is
            // made current last, so that showing the sale can't change that choice.
            cancelar();
            m_tela.abrirVenda(m_venda.codigoVenda());
            m_item.apontarLinha(linha);
            m_tela.itemGravado();
        }
    } catch (const RecusaItem& r) {
        // The refusal itself decides whether the typed item is dropped or kept for correction. The
        // clearing is done before the message opens.
        if (r.limpaEntrada)
            cancelar();
        mostrarRecusaItem(r);
        focar(Foco::Inicio);
    }
}

// True means that Enter was used up by a code and the caller must not treat the field as a
// quantity.
bool TEntradaPDV::codigoLidoNaQuantidade() {
    QLineEdit* qtd = campoQtd();
    if (qtd->isReadOnly()) {
        // Fast-cashier mode: what was typed here went to the product entry; Enter takes it there.
        if (campoProduto()->text().trimmed().isEmpty())
            return false;
        campoProduto()->setFocus();
        enter();
        return true;
    }
    const QString codigo = codigoNaQuantidade(qtd->text(), m_qtdAoFocar);
    // Cleared even when the focus stays here, so further typing records the field's text again.
    m_digitandoQtd = false;
    if (codigo.isEmpty())
        return false;
    // A code read while the focus sat in the quantity goes to the product entry, as if read there.
    qtd->setText(QStringLiteral("1"));
    QLineEdit* produto = campoProduto();
    produto->setFocus();
    produto->setText(codigo);
    enter();
    return true;
}

bool TEntradaPDV::sairQtd() {
    QLineEdit* qtd = campoQtd();
    const std::optional<Decimal<6>> n = lerNumero(qtd->text());
    if (!n || n->isZero()) {
        // Kept for the message, because the next line overwrites the field.
        const QString digitado = qtd->text().trimmed();
        qtd->setText(QStringLiteral("1"));
        qtd->selectAll();
        Mensagens::atencao(QStringLiteral("Quantidade ") + digitado + QStringLiteral(" inválida!"));
        qtd->setFocus();
        return false;
    }
    if (const ProdutoVenda* p = m_item.produtoAtual()) {
        // The rule price depends on the quantity and the date, so it is worked out again each time
        // the quantity is left. A result of zero leaves the price shown, and the total is then
        // computed from the field itself.
        const Currency preco = precoRegra(*p, *n, QDate::currentDate());
        if (preco > Currency())
            campoPreco()->setText(textoCurto(preco.to<Decimal<6>>(), 4));
    }
    totalItem(valorLinha(*n, lerPreco(campoPreco()->text())));
    return true;
}

void TEntradaPDV::sairPreco() {
    if (m_saindoPreco)
        return;
    // Storing the item moves the focus, and the price field's FocusOut calls this method again;
    // the flag keeps the same item from being handled twice.
    m_saindoPreco = true;
    totalItem(valorLinha(qtdCampo(), lerPreco(campoPreco()->text())));
    inserirDoCampo();
    // Comes after the insertion, to replace a lock that precoFixo set for the item just handled.
    configurarCampos(m_venda.precoBloqueado(m_tela.janela->contexto().sessao().supervisor));
    m_saindoPreco = false;
}

void TEntradaPDV::configurarCampos(bool precoBloqueado) {
    const bool qtdLivre = m_item.caixaRapido() == false;
    // All three tabs are set together, so changing tab needs no new call.
    for (const CamposItemPDV* c : {&m_tela.balcao, &m_tela.mesas, &m_tela.delivery}) {
        c->qtd->setReadOnly(!qtdLivre);
        c->preco->setReadOnly(precoBloqueado);
    }
}

// Without a chosen variant, or when its price isn't above zero, the price already in the field
// stands.
void TEntradaPDV::precoGrade(Quantidade q) {
    if (m_item.grade() <= 0)
        return;
    const Currency preco = m_item.precoGrade();
    if (preco > Currency()) {
        campoPreco()->setText(texto2(preco));
        totalItem(valorLinha(q, preco));
    }
}

void TEntradaPDV::grade() {
    const ProdutoVenda* p = m_item.produtoAtual();
    if (!p || !p->temGrade())
        return;
    // Drops the variant of an earlier item before the dialog opens; the dialog's own idGrade
    // replaces it on closing.
    m_item.definirGrade(-1);
    {
        TFrmGrade grade(m_tela.janela->contexto(), m_produtos.grades(p->codigo));
        connect(&grade, &TFrmGrade::linhaMudou, this, [this](const Currency& preco) {
            m_tela.balcao.preco->setText(texto2(preco));
            m_tela.pagina->totalItem(valorLinha(qtdCampo(), preco));
        });
        forms::executarModal(grade);
        m_item.definirGrade(grade.idGrade);
    }
    precoGrade(qtdCampo());
    // On the counter in normal mode the item waits for its quantity and price; in the other cases
    // it is stored as soon as the dialog closes.
    if (!balcao() || m_item.rapido())
        inserirDoCampo();
}

// Returns false just when the serial is refused. The previous serial is forgotten first, even for
// a product that has none, so it can't pass to this item.
bool TEntradaPDV::serial() {
    m_item.esquecerSerial();
    const ProdutoVenda* p = m_item.produtoAtual();
    if (!p || !p->serial)
        return true;
    TfrmSerial serial(m_tela.janela->contexto());
    forms::executarModal(serial);
    try {
        m_item.baixarSerial(serial.edtSerial->text());
    } catch (const RecusaItem& r) {
        mostrarRecusaItem(r);
        return false;
    }
    if (m_item.rapido())
        inserirDoCampo();
    return true;
}

// On the delivery tab Inicio means the phone field, where an order begins; on the other tabs both
// values lead to the product field. A disabled panel leaves the focus where it is.
void TEntradaPDV::focar(Foco foco) {
    const ModoVenda aba = m_tela.aba();
    if (aba == ModoVenda::Delivery) {
        if (foco == Foco::Inicio) {
            if (m_tela.delivery.painel->isEnabled())
                m_tela.fone->setFocus();
        } else if (m_tela.balcao.painel->isEnabled()) {
            m_tela.delivery.produto->setFocus();
        }
        return;
    }
    QLineEdit* e = campoProduto();
    QWidget* painel = aba == ModoVenda::Mesas ? m_tela.mesas.painel : m_tela.balcao.painel;
    if (painel->isEnabled() && e->isEnabled())
        e->setFocus();
}

void TEntradaPDV::focoProduto() {
    QLineEdit* e = campoProduto();
    if (e == m_tela.mesas.produto && !m_tela.mesas.painel->isEnabled())
        return;
    e->setFocus();
    // Selected whole, so the next code typed or scanned replaces the old text.
    e->selectAll();
}

// The counter page clears its own entry. On the other tabs just the quantity and the price are
// reset, and the product text stays.
void TEntradaPDV::limpar() {
    const ModoVenda aba = m_tela.aba();
    if (aba == ModoVenda::Balcao) {
        m_tela.pagina->limparEntrada();
        return;
    }
    campoQtd()->setText(QStringLiteral("1"));
    campoPreco()->setText(QStringLiteral("0,00"));
}

void TEntradaPDV::buscaAvancada() {
    try {
        TfrmPesquisa pesquisa(m_tela.janela->contexto());
        pesquisa.setWindowTitle(QStringLiteral("Pesquisa Detalhada"));
        forms::executarModal(pesquisa);
        // The text is set with searching on, so mudou looks it up as if it had been typed. A blank
        // description leaves the entry untouched.
        if (!pesquisa.vDescricao.trimmed().isEmpty())
            campoProduto()->setText(pesquisa.vDescricao);
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    focar(Foco::Inicio);
}

void TEntradaPDV::buscaPreco() {
    TFrmBuscaPreco busca(m_tela.janela->contexto(), m_produtos, m_venda.regrasItem().prefixoBalanca);
    forms::executarModal(busca);
}
