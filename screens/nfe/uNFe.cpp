/*
 * Edits one NF-e and takes it from entry through transmission to printing. lerCabecalho moves the
 * fields into m_nota and the mostrar methods move data back, with m_carregando raised so that
 * handlers can tell a redraw from an edit. Changes are stored through m_servico as they are made
 * and often read back afterwards. aplicarEstado decides what is enabled from the note's situacao
 * and from m_salvo, which btnSalvarClick sets and later edits clear. Writes to m_servico run
 * inside tentar, which logs and shows their errors.
 */
#include "uNFe.h"

#include "Dados.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "OrtaNFe.h"
#include "OrtaNFeDANFeRL.h"
#include "OrtaNFeNotasFiscais.h"
#include "ReportPreview.h"
#include "TelasNFeInterno.h"
#include "uBoletos.h"
#include "uCadPessoa.h"
#include "uCadProduto.h"
#include "uCadTransp.h"
#include "uEspera.h"
#include "uImportarNFe.h"
#include "uNFeInterno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Erro;
using ortaga::Mensagens;
using namespace ortaga::nfe;
using namespace ortaga::telanfe;

namespace {

const QString Suporte = QStringLiteral("Entre em contato com o suporte técnico");

// Opens one modal preview for each note loaded in the component; the next opens when the user
// closes the one before.
void previaDanfeNFe(ortaga::fiscal::nfe::TOrtaNFe& nfe, QWidget* pai) {
    ortaga::fiscal::danfe::TOrtaNFeDANFeRL danfe;
    for (int i = 0; i < nfe.NotasFiscais().Count(); ++i) {
        ortaga::report::ReportPreviewDialog previa(danfe.Preparar(nfe.NotasFiscais()[i].NFe(), false), pai);
        previa.setWindowTitle(QStringLiteral("DANFe"));
        previa.exec();
    }
}

} // namespace

// Builds the widgets, reads the note and shows it, in that order, because carregar writes into the
// widgets. The two function members get defaults that may be replaced later; the Partida is held
// by reference and must outlive the window.
TfrmCadNFe::TfrmCadNFe(ortaga::Contexto& contexto, int codigo, QWidget* parent,
                       const ortaga::forms::Partida& partida)
    : TfrmDefault(contexto, parent), fabricaDmNFe(dmNFePadrao), exibirDanfe(previaDanfeNFe),
      m_servico(contexto.servico<ortaga::nfe::ServicoNFe>().notas()), m_partida(partida) {
    setObjectName(QStringLiteral("frmCadNFe"));
    m_empresa = m_servico.empresa();
    montar();
    Habilitacoes(QStringLiteral("MnNFe"));
    // When no note is found for codigo, m_nota keeps its default values and the screen still
    // opens.
    if (const auto n = m_servico.ler(codigo))
        m_nota = *n;
    carregar();
}

// Fills the whole screen from m_nota and from the lists stored for its code. It does not read the
// header again: a caller that expects a changed note must read it first, as btnTransmitirClick
// does, and one with typed values must call lerCabecalho first.
void TfrmCadNFe::carregar() {
    m_transportadoras = m_servico.transportadoras();
    {
        // Clearing and refilling the list changes its index; the blocker keeps those changes from
        // being reported as the user's choice.
        const QSignalBlocker b(cbTransportadora);
        cbTransportadora->clear();
        // The blank entry with code 0 must stay at index 0, because mostrarCabecalho falls back to
        // that index.
        cbTransportadora->addItem(QString(), 0);
        for (const ortaga::pessoas::Transportadora& t : m_transportadoras)
            cbTransportadora->addItem(t.nome, t.codigo);
    }
    m_itens = m_servico.itens(m_nota.codigo);
    // A note that knows its recipient but has no name takes the registered one; this changes
    // m_nota in memory and stores nothing.
    if (m_nota.nome.isEmpty() && m_nota.idCliente > 0)
        if (const auto d = m_servico.destinatario(m_nota.idCliente))
            m_nota.nome = d->razao;
    mostrarCabecalho();
    mostrarItens();
    mostrarReferencias();
    mostrarParcelas();
    pgDados->setCurrentIndex(0);
}

// Counterpart of lerCabecalho. It ends with mostrarTotais and aplicarEstado, so callers get totals
// and enabled buttons in line with m_nota without further calls.
void TfrmCadNFe::mostrarCabecalho() {
    m_carregando = true;
    edtNumero->setText(QString::number(m_nota.numero));
    edtNome->setText(m_nota.nome);
    // State and CNPJ come from the recipient's record and are only displayed; lerCabecalho does
    // not read them back.
    const auto d = m_servico.destinatario(m_nota.idCliente);
    edtUF->setText(d ? d->uf : QString());
    edtCNPJ->setText(d ? d->cnpj : QString());
    // findData gives -1 for a CFOP that is not listed, which leaves the box without a choice.
    cbNatureza->setCurrentIndex(cbNatureza->findData(m_nota.cfop));
    edtCFOP->setText(m_nota.cfop > 0 ? QString::number(m_nota.cfop) : QString());
    // A missing date is shown as today, and the next lerCabecalho takes that date into the note.
    edtEmissao->setDate(m_nota.dataEmissao.isValid() ? m_nota.dataEmissao : QDate::currentDate());
    edtSaida->setDate(m_nota.dataSaida.isValid() ? m_nota.dataSaida : QDate::currentDate());
    edtPedido->setText(m_nota.nPedido);
    chkConsumidorFinal->setChecked(m_nota.consumidorFinal == QLatin1String("S"));
    escolherCodigo(cbFinalidade, m_nota.finalidade);
    escolherCodigo(cbMovimento, m_nota.movimento);
    escolherCodigo(cbIndPag, QString::number(m_nota.indPag));
    escolherCodigo(cbTpPag, QString::number(m_nota.tpPag));
    edtDinheiro->setText(brl(m_nota.dinheiro));
    edtEspecie->setText(m_nota.especie);
    edtMarca->setText(m_nota.marca);
    edtQVol->setText(QString::number(m_nota.qvol));
    edtPesoL->setText(brl(m_nota.pesoL, 3));
    edtPesoB->setText(brl(m_nota.pesoB, 3));
    edtNumeracao->setText(m_nota.numeracao);
    memFisco->setPlainText(m_nota.obsFisco);
    memContribuinte->setPlainText(m_nota.obsContribuinte);
    escolherCodigo(cbFrete, m_nota.tipoFrete);
    // A carrier that is not in the list gives -1, which becomes 0, the blank entry.
    cbTransportadora->setCurrentIndex(qMax(0, cbTransportadora->findData(m_nota.idTransportador)));
    edtPlaca->setText(m_nota.placa);
    edtUFPlaca->setText(m_nota.ufPlaca);
    edtRNTC->setText(m_nota.rntc);
    edtMotivoContingencia->setText(m_nota.motivoContingencia);
    escolherCodigo(cbIntegracao, QString::number(m_nota.tpIntegra));
    edtCNPJCartao->setText(m_nota.cnpjCartao);
    escolherCodigo(cbBandeira, QString::number(m_nota.tpBandeira));
    edtAutorizacao->setText(m_nota.numeroAutorizacao);
    // Lowered before mostrarTotais, which raises and lowers the flag itself. Called inside the
    // guarded part, it would end the protection early.
    m_carregando = false;
    mostrarTotais();
    aplicarEstado();
}

void TfrmCadNFe::mostrarTotais() {
    m_carregando = true;
    const NotaFiscal& n = m_nota;
    lblTotais->setText(
        QStringLiteral(
            "Subtotal: %1   Base ICMS: %2   ICMS: %3   Base ST: %4   ICMS ST: %5   IPI: %6   PIS: %7   "
            "COFINS: %8   ICMS Desonerado: %9")
            .arg(brl(n.subtotal), brl(n.baseIcms), brl(n.totalIcms), brl(n.baseIcmsSt), brl(n.valorIcmsSt),
                 brl(n.totalIpi), brl(n.totalPis), brl(n.totalCofins), brl(n.totalDesoneracao)));
    edtFrete->setText(brl(n.frete));
    edtSeguro->setText(brl(n.seguro));
    edtOutros->setText(brl(n.outros));
    edtPercDesconto->setText(brl(n.percDesconto));
    edtDesconto->setText(brl(n.desconto));
    edtTotal->setText(brl(n.total));
    m_carregando = false;
}

// Fills both item grids from m_itens, one row per item in the same order. itemEditado and
// excluirItem use the row number as index into m_itens, so neither grid may be sorted or filtered
// on its own.
void TfrmCadNFe::mostrarItens() {
    m_carregando = true;
    const bool aberta = m_nota.situacao == situacao::Aberta;
    gridItens->setRowCount(static_cast<int>(m_itens.size()));
    gridImpostos->setRowCount(static_cast<int>(m_itens.size()));
    for (int l = 0; l < static_cast<int>(m_itens.size()); ++l) {
        const ItemNFe& i = m_itens[static_cast<std::size_t>(l)];
        const QStringList linha = {QString::number(i.item),
                                   i.idProduto > 0 ? QString::number(i.idProduto) : QString(),
                                   i.codBarra,
                                   i.descricao,
                                   i.cfop,
                                   i.cst,
                                   i.csosn,
                                   brl(i.qtd, 3),
                                   brl(i.preco, 3),
                                   i.unidade,
                                   brl(i.total, 3),
                                   i.nPedido > 0 ? QString::number(i.nPedido) : QString()};
        for (int c = 0; c < linha.size(); ++c) {
            // Item number, bar code and unit are closed to typing even in an open note;
            // itemEditado has no case for them.
            const bool editavel = aberta && c != cItem && c != cBarras && c != cUnd;
            gridItens->setItem(l, c, celula(linha[c], editavel));
        }
        const QStringList impostos = {QString::number(i.idProduto),
                                      i.descricaoComplementar,
                                      brl(i.total),
                                      brl(i.seguro),
                                      brl(i.frete),
                                      brl(i.outros),
                                      brl(i.desconto),
                                      i.cstIpi,
                                      i.codEnqIpi,
                                      brl(i.aliqIpi),
                                      brl(i.valorIpi),
                                      i.cst,
                                      brl(i.baseIcms),
                                      brl(i.aliqIcms),
                                      brl(i.valorIcms),
                                      brl(i.aliqPis),
                                      brl(i.valorPis),
                                      brl(i.aliqCofins),
                                      brl(i.valorCofins),
                                      brl(i.baseIcmsSt),
                                      brl(i.mva),
                                      brl(i.valorIcmsSt),
                                      i.motDesIcms > 0 ? QString::number(i.motDesIcms) : QString(),
                                      brl(i.baseDesoneracao, 4),
                                      brl(i.aliqDesoneracao),
                                      brl(i.vicmsDeson)};
        for (int c = 0; c < impostos.size(); ++c) {
            // Of the taxes, only the information text, the codes and the rates can be typed; bases
            // and amounts are display only.
            const bool editavel = aberta && (c == iInfo || c == iCstIpi || c == iEnqIpi || c == iAliqIpi ||
                                             c == iCst || c == iAliqIcms || c == iAliqPis || c == iAliqCof);
            gridImpostos->setItem(l, c, celula(impostos[c], editavel));
        }
    }
    m_carregando = false;
}

void TfrmCadNFe::mostrarReferencias() {
    m_carregando = true;
    // Read again on each redraw, so that row l and m_referencias[l] stay the same reference.
    m_referencias = m_servico.referencias(m_nota.codigo);
    gridReferencias->setRowCount(m_referencias.size());
    for (int l = 0; l < m_referencias.size(); ++l)
        gridReferencias->setItem(l, 0,
                                 celula(m_referencias[l].referencia, m_nota.situacao == situacao::Aberta));
    m_carregando = false;
}

// Sets the state of buttons, panels and grids from situacao and m_salvo alone. Call it after
// either of them changes; mostrarCabecalho already does so at its end.
void TfrmCadNFe::aplicarEstado() {
    const QString& s = m_nota.situacao;
    const bool aberta = s == situacao::Aberta;
    // A duplicate answer ("4") is saved again with its items; its header stays as sent.
    const bool itensEditaveis = aberta || s == situacao::Duplicidade;
    btnSalvar->setEnabled(itensEditaveis);
    // An open note must have been saved since its last edit, while one in contingency can be sent
    // as it stands. Changing a field of a saved open note therefore turns off transmission and
    // preview until it is saved again.
    btnTransmitir->setEnabled(s == situacao::Contingencia || (aberta && m_salvo));
    btnVisualizar->setEnabled(btnTransmitir->isEnabled());
    btnImprimir->setEnabled(s == situacao::Transmitida || s == situacao::Contingencia);
    btnImportar->setEnabled(aberta);
    pnlCabecalho->setEnabled(aberta);
    pnlTotais->setEnabled(aberta);
    // The two item pages are left out, so their rows can still be scrolled and read in a closed
    // note; their edit triggers are set below instead. gridItens sits inside a page, hence
    // parentWidget, whereas gridImpostos is the page itself.
    for (int t = 0; t < pgDados->count(); ++t)
        if (pgDados->widget(t) != gridItens->parentWidget() && pgDados->widget(t) != gridImpostos)
            pgDados->widget(t)->setEnabled(aberta);
    edtCodigoBarras->setEnabled(itensEditaveis);
    // For other states the triggers are removed, which stops typing while selection and scrolling
    // go on working.
    const auto edicao = itensEditaveis
                            ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed
                            : QAbstractItemView::NoEditTriggers;
    gridItens->setEditTriggers(edicao);
    gridParcelas->setEditTriggers(edicao);
    btnGerar->setEnabled(aberta);
    edtParcelas->setEnabled(aberta);
    gridImpostos->setEditTriggers(edicao);
    // Cash of an NF-e made from a sale comes from the sale.
    edtDinheiro->setEnabled(aberta && m_nota.fkVenda <= 0);
}

// Copies the typed header into m_nota without storing it and without testing the state. Call it
// before handing m_nota to the service or redrawing the header, or typed values are lost. The CFOP
// is not taken from here: naturezaEscolhida and cfopDigitado set it. Subtotal and total are not
// read either, since they are calculated.
void TfrmCadNFe::lerCabecalho() {
    NotaFiscal& n = m_nota;
    n.nome = edtNome->text().trimmed();
    n.dataEmissao = edtEmissao->date();
    n.dataSaida = edtSaida->date();
    n.nPedido = edtPedido->text().trimmed();
    n.consumidorFinal = chkConsumidorFinal->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    n.finalidade = cbFinalidade->currentData().toString();
    n.movimento = cbMovimento->currentData().toString();
    n.indPag = cbIndPag->currentData().toInt();
    n.tpPag = cbTpPag->currentData().toInt();
    n.dinheiro = numero(edtDinheiro->text());
    n.especie = edtEspecie->text().trimmed();
    n.marca = edtMarca->text().trimmed();
    // Text that is not a whole number becomes 0.
    n.qvol = edtQVol->text().trimmed().toInt();
    n.pesoL = numero(edtPesoL->text());
    n.pesoB = numero(edtPesoB->text());
    n.numeracao = edtNumeracao->text().trimmed();
    n.obsFisco = memFisco->toPlainText();
    n.obsContribuinte = memContribuinte->toPlainText();
    n.tipoFrete = cbFrete->currentData().toString();
    n.idTransportador = cbTransportadora->currentData().toInt();
    n.placa = edtPlaca->text().trimmed();
    n.ufPlaca = edtUFPlaca->text().trimmed();
    n.rntc = edtRNTC->text().trimmed();
    n.motivoContingencia = edtMotivoContingencia->text().trimmed();
    n.tpIntegra = cbIntegracao->currentData().toInt();
    n.cnpjCartao = edtCNPJCartao->text().trimmed();
    n.tpBandeira = cbBandeira->currentData().toInt();
    n.numeroAutorizacao = edtAutorizacao->text().trimmed();
    n.frete = numero(edtFrete->text());
    n.seguro = numero(edtSeguro->text());
    n.outros = numero(edtOutros->text());
    n.desconto = numero(edtDesconto->text());
    n.percDesconto = numero(edtPercDesconto->text());
}

// Stores what is typed in the header, for an open note only; in other states it returns without a
// message, so callers need not test first.
void TfrmCadNFe::postarCabecalho() {
    if (m_nota.situacao != situacao::Aberta)
        return;
    lerCabecalho();
    tentar("Erro -4", [this] { m_servico.gravar(m_nota); });
}

// Common end of the header handlers: the edit is stored at once, and m_salvo is cleared so that
// aplicarEstado withdraws transmission until the next save. The m_carregando test keeps a redraw
// from counting as an edit.
void TfrmCadNFe::cabecalhoEditado() {
    if (m_carregando || m_nota.situacao != situacao::Aberta)
        return;
    m_salvo = false;
    postarCabecalho();
    aplicarEstado();
}

void TfrmCadNFe::pesquisarPessoas(const QString& texto) {
    // The text is searched in capitals, whatever way it was typed.
    tentar("Erro -5", [this, &texto] { m_pessoas = m_servico.pesquisarDestinatarios(texto.toUpper()); });
    lstPessoas->clear();
    for (const ortaga::pessoas::Destinatario& d : m_pessoas)
        lstPessoas->addItem(QStringLiteral("%1 - %2").arg(d.razao, d.cnpj));
    // The first match is made current, so GetCliente can take it without the user touching the
    // list.
    if (!m_pessoas.isEmpty())
        lstPessoas->setCurrentRow(0);
    lstPessoas->show();
}

// Takes the current match as recipient. Without one, the recipient is removed from the note and
// stored that way, so a typed name is not left behind with the code of another person.
void TfrmCadNFe::GetCliente() {
    if (m_pessoas.isEmpty() || lstPessoas->currentRow() < 0) {
        lstPessoas->hide();
        m_nota.idCliente = 0;
        m_nota.nome.clear();
        edtNome->clear();
        postarCabecalho();
        Mensagens::erro(QStringLiteral("Pessoa não foi encontrada!"));
        return;
    }
    escolherPessoa(lstPessoas->currentRow());
}

void TfrmCadNFe::escolherPessoa(int linha) {
    if (linha < 0 || linha >= m_pessoas.size())
        return;
    lstPessoas->hide();
    // Must precede the redraw at the end, which would otherwise put the old values back over
    // fields typed but not yet read.
    lerCabecalho();
    m_servico.escolherDestinatario(m_nota, m_pessoas[linha]);
    vPessoa = m_nota.nome.toUpper();
    m_salvo = false;
    tentar("Erro -6", [this] { m_servico.gravar(m_nota); });
    mostrarCabecalho();
}

void TfrmCadNFe::naturezaEscolhida() {
    if (m_carregando)
        return;
    // The code is set here because lerCabecalho, called further on by cabecalhoEditado, does not
    // read it.
    m_nota.cfop = cbNatureza->currentData().toInt();
    edtCFOP->setText(QString::number(m_nota.cfop));
    cabecalhoEditado();
}

void TfrmCadNFe::cfopDigitado() {
    if (m_carregando || m_nota.situacao != situacao::Aberta)
        return;
    const int cfop = edtCFOP->text().trimmed().toInt();
    // Leaving the field without a change ends here, so a saved note stays saved.
    if (cfop == m_nota.cfop)
        return;
    // Only codes offered in the nature list are accepted; for others the field goes back to the
    // note's code, or to blank when it has none.
    const int indice = cbNatureza->findData(cfop);
    if (indice < 0) {
        Mensagens::informacao(QStringLiteral("CFOP não encontrado!"));
        edtCFOP->setText(m_nota.cfop > 0 ? QString::number(m_nota.cfop) : QString());
        return;
    }
    // Set before the list moves, so a handler that reacts to the new index finds the note already
    // holding the new code.
    m_nota.cfop = cfop;
    cbNatureza->setCurrentIndex(indice);
    cabecalhoEditado();
    // The stored items keep their own CFOP unless the user agrees. After a change from 5102 to
    // 6102, "No" leaves them at 5102. With "Yes" they are read again, since the service changed
    // them in storage.
    if (!m_itens.empty() && Mensagens::confirmacao(QStringLiteral("Deseja alterar o CFOP dos itens?")))
        tentar("Erro -7", [this, cfop] {
            m_servico.aplicarCfopNosItens(m_nota.codigo, cfop);
            m_itens = m_servico.itens(m_nota.codigo);
            mostrarItens();
        });
}

void TfrmCadNFe::novoItem() {
    if (m_nota.situacao != situacao::Aberta)
        return;
    lerCabecalho();
    // All steps share one tentar: if storing the header fails, no row is added. The header goes
    // first because the new item is made from m_nota.
    tentar("Erro -8", [this] {
        m_servico.gravar(m_nota);
        ItemNFe i = m_servico.novoItem(m_nota);
        m_itens.push_back(i);
        mostrarItens();
        // The cursor goes to the product code of the new last row, where entry of an item starts.
        gridItens->setCurrentCell(static_cast<int>(m_itens.size()) - 1, cCodigo);
        gridItens->setFocus();
        m_salvo = false;
        aplicarEstado();
    });
}

// Applies one typed cell to a copy of the item and hands it to gravarItem. m_itens itself is not
// touched here, so an edit given up halfway leaves the item as it was.
void TfrmCadNFe::itemEditado(int linha, int coluna) {
    if (linha < 0 || linha >= static_cast<int>(m_itens.size()))
        return;
    ItemNFe i = m_itens[static_cast<std::size_t>(linha)];
    const QString t = gridItens->item(linha, coluna)->text().trimmed();
    switch (coluna) {
    case cCodigo: {
        i.idProduto = t.toInt();
        // The service fills in the item from the product code. If that fails, nothing is stored.
        if (!tentar("Erro -9", [this, &i] { m_servico.preencherDoProduto(i, m_nota); }))
            return;
        break;
    }
    case cDescricao:
        i.descricao = t;
        break;
    case cCfop:
        // Codes are cut to their length: four characters for CFOP and CSOSN, three for CST.
        i.cfop = t.left(4);
        break;
    case cCst:
        i.cst = t.left(3);
        break;
    case cCsosn:
        i.csosn = t.left(4);
        break;
    case cQtd:
    case cPreco:
        // Quantity and price share this case because either one changes the total.
        if (coluna == cQtd)
            i.qtd = numero(t).rounded(3);
        else
            i.preco = numero(t).rounded(3);
        // 2.5 units at 3.333 make 8.3325, stored as 8.33. This replaces a total typed earlier.
        i.total = ortaga::produto<Currency>(i.qtd, i.preco, ortaga::Rounding::HalfAwayFromZero).rounded(2);
        break;
    case cTotal:
        // A typed total leaves quantity and price alone, and lasts until one of them is edited.
        i.total = numero(t).rounded(3);
        break;
    case cPedido:
        i.nPedido = t.toInt();
        break;
    default:
        return;
    }
    gravarItem(i);
}

// Stores one item, then reads the list and the note again, so the screen shows what is stored
// rather than what was typed. The typed header is taken in first, because m_nota goes to the
// service with the item.
void TfrmCadNFe::gravarItem(ItemNFe& item) {
    lerCabecalho();
    const bool ok = tentar("Erro -10", [this, &item] { m_servico.gravarItem(m_nota, item); });
    m_salvo = false;
    // A refused item keeps its row for the next try; the stored ones are read back with their taxes.
    std::vector<ItemNFe> pendentes;
    // The refused version is kept only if the item is not in storage yet. A refused change to an
    // item that is already stored gives way to the stored values after the reload.
    for (const ItemNFe& i : m_itens)
        if (!ok && i.codigo == item.codigo)
            pendentes.push_back(item);
    m_itens = m_servico.itens(m_nota.codigo);
    for (const ItemNFe& p : pendentes) {
        bool gravado = false;
        // Compared by code, because positions may differ after the reload.
        for (const ItemNFe& i : m_itens)
            gravado = gravado || i.codigo == p.codigo;
        if (!gravado)
            m_itens.push_back(p);
    }
    if (const auto n = m_servico.ler(m_nota.codigo))
        m_nota = *n;
    mostrarItens();
    mostrarCabecalho();
}

void TfrmCadNFe::excluirItem() {
    // currentRow is -1 without a selection, which the next test rejects together with closed
    // notes.
    const int l = gridItens->currentRow();
    if (m_nota.situacao != situacao::Aberta || l < 0 || l >= static_cast<int>(m_itens.size()))
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Deseja excluir o item de produto?")))
        return;
    lerCabecalho();
    tentar("Erro -11",
           [this, l] { m_servico.excluirItem(m_nota, m_itens[static_cast<std::size_t>(l)].codigo); });
    m_salvo = false;
    // Read again whether or not the deletion worked, so the grid shows the items that really
    // remain.
    m_itens = m_servico.itens(m_nota.codigo);
    mostrarItens();
    mostrarCabecalho();
}

void TfrmCadNFe::codigoBarrasEnter() {
    // aplicarEstado enables this panel for an open note only, so it serves here as the test of the
    // state.
    if (!pnlCabecalho->isEnabled())
        return;
    const QString texto = edtCodigoBarras->text().trimmed();
    // Enter in the empty field ends the entry of products and moves on to the freight.
    if (texto.isEmpty()) {
        edtFrete->setFocus();
        return;
    }
    lerCabecalho();
    QString mensagem;
    bool ok = false;
    tentar("Erro -12", [&] { ok = m_servico.inserirPorCodigoBarras(m_nota, texto, &mensagem); });
    // A product refused without an exception is explained by mensagem; exceptions were already
    // shown by tentar.
    if (!ok && !mensagem.isEmpty())
        Mensagens::informacao(mensagem);
    m_salvo = false;
    m_itens = m_servico.itens(m_nota.codigo);
    if (const auto n = m_servico.ler(m_nota.codigo))
        m_nota = *n;
    mostrarItens();
    mostrarCabecalho();
    // Emptied and focused again after success and failure alike, ready for the next code.
    edtCodigoBarras->clear();
    edtCodigoBarras->setFocus();
}

// Derives the discount amount from the typed percentage, while descontoValorSaiu goes the other
// way. Only the field just left is taken as given, so the two do not chase each other.
void TfrmCadNFe::descontoPercentualSaiu() {
    if (m_carregando)
        return;
    lerCabecalho();
    m_nota.desconto = descontoDoPercentual(m_nota.percDesconto, m_nota.subtotal);
    m_nota.total = totalNota(m_nota);
    // Must come before cabecalhoEditado, which reads the fields again through lerCabecalho: with
    // the old discount still on screen, it would overwrite the amount just calculated.
    mostrarTotais();
    cabecalhoEditado();
}

void TfrmCadNFe::descontoValorSaiu() {
    if (m_carregando)
        return;
    lerCabecalho();
    // The amount typed stays exact and the percentage follows from it.
    m_nota.percDesconto = percentualDoDesconto(m_nota.desconto, m_nota.subtotal);
    m_nota.total = totalNota(m_nota);
    mostrarTotais();
    cabecalhoEditado();
}

// Freight, insurance and other charges change the total but neither discount field. The new total
// is shown before the header is stored, as in the discount handlers.
void TfrmCadNFe::encargoSaiu() {
    if (m_carregando)
        return;
    lerCabecalho();
    m_nota.total = totalNota(m_nota);
    mostrarTotais();
    cabecalhoEditado();
}

// The row edited is also the index in m_referencias; that one reference is stored by itself,
// without the header.
void TfrmCadNFe::referenciaEditada(int linha) {
    if (linha < 0 || linha >= m_referencias.size())
        return;
    m_referencias[linha].referencia = gridReferencias->item(linha, 0)->text().trimmed();
    tentar("Erro -13", [this, linha] { m_servico.gravarReferencia(m_referencias[linha]); });
}

void TfrmCadNFe::btnSalvarClick() {
    if (!btnSalvar->isEnabled())
        return;
    pgDados->setCurrentIndex(0);
    // Moving the focus ends the edit in the field being typed, so its handlers run before
    // lerCabecalho. A disabled field cannot take the focus, hence the test.
    if (edtPedido->isEnabled())
        edtPedido->setFocus();
    lerCabecalho();
    QString mensagem;
    // There are two ways to fail: an exception, already shown by tentar, gives ok as false, while
    // a refusal comes back as text in mensagem. Both leave m_salvo as it was.
    const bool ok = tentar("Erro -14", [this, &mensagem] { mensagem = m_servico.salvar(m_nota); });
    if (!ok)
        return;
    if (!mensagem.isEmpty()) {
        Mensagens::informacao(mensagem);
        // The exact wording decides where the cursor goes, so changing the service's text means
        // changing it here too.
        if (mensagem == QLatin1String("Informe o nome!"))
            edtNome->setFocus();
        return;
    }
    m_itens = m_servico.itens(m_nota.codigo);
    if (const auto n = m_servico.ler(m_nota.codigo))
        m_nota = *n;
    mostrarItens();
    mostrarCabecalho();
    // Set after the redraws, whose own aplicarEstado still saw the old value; the call below then
    // opens transmission for an open note.
    m_salvo = true;
    aplicarEstado();
    // aplicarEstado has just enabled the button, so this has to follow it. The next edit enables
    // it again by the same route.
    btnSalvar->setEnabled(false);
}

void TfrmCadNFe::btnPessoasClick() {
    btnPessoas->setEnabled(false);
    tentar("Erro -15", [this] { TfrmCadPessoa::incluir(contexto(), {}, this); });
    btnPessoas->setEnabled(true);
}

void TfrmCadNFe::btnProdutosClick() {
    tentar("Erro -16", [this] { TFrmCadProduto::incluir(contexto(), {}, this); });
}

void TfrmCadNFe::btnTransportadoraClick() {
    btnTransportadora->setEnabled(false);
    tentar("Erro -17", [this] { TfrmCadTransp::incluir(contexto(), this); });
    btnTransportadora->setEnabled(true);
    // carregar rebuilds the screen from m_nota, so typed values are taken in first. The new
    // carrier appears in the list but is not chosen for the note.
    lerCabecalho();
    carregar();
}

// Reads the instalments again and adds up their values. Row l is m_parcelas[l], which
// parcelaEditada relies on; the document number is the one column that cannot be typed.
void TfrmCadNFe::mostrarParcelas() {
    m_carregando = true;
    m_parcelas = m_servico.parcelas(m_nota.codigo);
    Currency total;
    gridParcelas->setRowCount(m_parcelas.size());
    for (int l = 0; l < m_parcelas.size(); ++l) {
        const ortaga::financeiro::ParcelaNFe& p = m_parcelas[l];
        total += p.valor;
        gridParcelas->setItem(l, 0, celula(p.doc, false));
        gridParcelas->setItem(l, 1, celula(p.vencimento.toString(QStringLiteral("dd/MM/yyyy")), true));
        gridParcelas->setItem(l, 2, celula(brl(p.valor), true));
    }
    lblTotalParcelas->setText(QStringLiteral("Total Parcelas: %1").arg(brl(total)));
    m_carregando = false;
}

void TfrmCadNFe::parcelaEditada(int linha) {
    if (linha < 0 || linha >= m_parcelas.size() || m_nota.situacao != situacao::Aberta)
        return;
    const QDate vencimento =
        QDate::fromString(gridParcelas->item(linha, 1)->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    // Text that is no real date in dd/MM/yyyy form, such as day 31 of month 02, is refused, and
    // the redraw restores the stored date.
    if (!vencimento.isValid()) {
        Mensagens::informacao(QStringLiteral("Data de vencimento inválida!"));
        mostrarParcelas();
        return;
    }
    const Currency valor = numero(gridParcelas->item(linha, 2)->text());
    tentar("Erro -18", [&] { m_servico.alterarParcela(m_parcelas[linha].codigo, vencimento, valor); });
    // Also runs after an error, so a refused value does not stay on screen.
    mostrarParcelas();
}

void TfrmCadNFe::btnGerarClick() {
    if (!btnGerar->isEnabled())
        return;
    lerCabecalho();
    // A note that cannot have instalments is refused before the user is asked to confirm.
    if (const QString recusa = m_servico.recusaParcelas(m_nota); !recusa.isEmpty()) {
        Mensagens::erro(recusa);
        return;
    }
    if (!Mensagens::confirmacao(QStringLiteral("Deseja gerar as parcelas?")))
        return;
    btnGerar->setEnabled(false);
    QString mensagem;
    tentar("Erro -19", [&] {
        // Text that is not a number counts as 0 instalments here; what happens then is left to the
        // service, whose message is shown below.
        mensagem = m_servico.gerarParcelas(m_nota, edtParcelas->text().toInt(), QDate::currentDate());
    });
    if (!mensagem.isEmpty())
        Mensagens::informacao(mensagem);
    btnGerar->setEnabled(true);
    // Cleared before mostrarCabecalho, whose aplicarEstado then turns off transmission until the
    // note is saved again.
    m_salvo = false;
    mostrarParcelas();
    mostrarCabecalho();
}

void TfrmCadNFe::btnBoletoClick() {
    // Filled with the titles belonging to this NF-e; with an empty list there is nothing to print
    // and the method ends.
    QList<int> titulos;
    tentar("Erro -20",
           [&] { titulos = contexto().servico<ortaga::financeiro::Cobranca>().titulosDaNFe(m_nota.codigo); });
    if (titulos.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Não existem contas a serem baixadas"));
        return;
    }
    btnBoleto->setEnabled(false);
    TdtmCBR(contexto().servico<ortaga::financeiro::Cobranca>(), this).ImprimirBoletos(titulos, TdtmCBR::NFe);
    btnBoleto->setEnabled(true);
    mostrarParcelas();
}

ortaga::nfe::InstalacaoNFe TfrmCadNFe::instalacao() const {
    ortaga::nfe::InstalacaoNFe i;
    // An application without a version set reports "1.0", so the field is not empty.
    i.versao = QCoreApplication::applicationVersion().isEmpty() ? QStringLiteral("1.0")
                                                                : QCoreApplication::applicationVersion();
    return i;
}

// Makes a new data module for each command. The caller owns it and must keep it alive while
// anything uses its component; it is freed when the command ends.
std::unique_ptr<ortaga::pos_fiscal::TdmNFe> TfrmCadNFe::modulo() {
    auto dm = fabricaDmNFe(contexto());
    dm->AoMudarStatus = esperaDaJanela(this);
    return dm;
}

// Configures the component and then the printer, each in its own try, so a failure of the first
// does not skip the second. Errors are logged and shown but not passed on: the caller continues
// after them. The two numbers only label the log entries.
void TfrmCadNFe::prepararModulo(ortaga::pos_fiscal::TdmNFe& dm, int erroConfig, int erroImpressora) {
    try {
        // When configurarComponente is set, it replaces the normal configuration entirely.
        if (configurarComponente)
            configurarComponente(dm.OrtaNFe());
        else
            dm.ConfiguraNFe(QStringLiteral("NFe"));
    } catch (const std::exception& e) {
        const QString m = ortaga::mensagemDe(e);
        GravaLog(QStringLiteral("Erro -%1: ").arg(erroConfig) + m);
        Mensagens::erro(QStringLiteral("Erro: ") + m + QStringLiteral("\r\n") + Suporte);
    }
    try {
        dm.ImpressoraA4NFe(QStringLiteral("NFe"));
    } catch (const std::exception& e) {
        const QString m = ortaga::mensagemDe(e);
        GravaLog(QStringLiteral("Erro -%1: ").arg(erroImpressora) + m);
        // An undefined port is recognised by the text of the exception and gets advice about the
        // printer instead of the support line.
        if (m.contains(QStringLiteral("Porta não definida")))
            Mensagens::atencao(QStringLiteral(
                "Erro: Verifique se a impressora foi configurada corretamente ou está desligada"));
        else
            Mensagens::erro(QStringLiteral("Erro: ") + m + QStringLiteral("\r\n") + Suporte);
    }
}

void TfrmCadNFe::btnTransmitirClick() {
    if (!btnTransmitir->isVisible() || !btnTransmitir->isEnabled())
        return;
    // Both are turned off during the transmission so that it cannot be started twice;
    // aplicarEstado decides about them again at the end.
    btnTransmitir->setEnabled(false);
    btnVisualizar->setEnabled(false);
    pgDados->setCurrentIndex(0);
    auto dm = modulo();
    // Works on the component of dm, which is declared earlier and therefore destroyed later.
    ortaga::nfe::TransmissaoNFe t = familia().transmissao(*dm, instalacao());
    if (configurarComponente)
        t.configurarComponente = configurarComponente;
    // The transmission puts its questions and messages through these functions, so the windows
    // stay on this side and it need not know the screen.
    ortaga::nfe::DialogoEnvio d;
    d.perguntar = [](const QString& q) { return Mensagens::confirmacao(q); };
    d.informar = [](const QString& m) { Mensagens::informacao(m); };
    d.avisar = [](const QString& m) { Mensagens::atencao(m); };
    d.erro = [](const QString& m) { Mensagens::erro(m); };
    d.visualizar = [this](ortaga::fiscal::nfe::TOrtaNFe& nfe) { exibirDanfe(nfe, this); };
    // Only the code is passed, not m_nota: what is sent is the stored note, which is why an open
    // one has to be saved first.
    const ortaga::nfe::DesfechoNFe r = t.Transmitir(m_nota.codigo, d);
    // The transmission can change the state in storage, and carregar does not read the header, so
    // this comes first.
    if (const auto n = m_servico.ler(m_nota.codigo))
        m_nota = *n;
    carregar();
    aplicarEstado();
    using ortaga::nfe::DesfechoNFe;
    // These outcomes close the screen. The base class is called directly, because reject here
    // would ask for confirmation and store the header.
    if (r == DesfechoNFe::Cancelada || r == DesfechoNFe::Denegada || r == DesfechoNFe::Duplicidade ||
        r == DesfechoNFe::Inutilizada)
        TfrmDefault::reject();
}

void TfrmCadNFe::btnPreviewClick() {
    if (!btnVisualizar->isVisible() || !btnVisualizar->isEnabled())
        return;
    m_itens = m_servico.itens(m_nota.codigo);
    auto dm = modulo();
    prepararModulo(*dm, 313, 314);
    pgDados->setCurrentIndex(0);
    ortaga::nfe::DocumentoNFe documento = familia().documento(instalacao());
    try {
        // Fills the component from the stored note. On failure there is nothing to show, so the
        // method ends before the preview.
        documento.GerarNFe(dm->OrtaNFe(), m_nota.codigo);
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -253: ") + ortaga::mensagemDe(e));
        Mensagens::erro(ortaga::mensagemDe(e));
        return;
    }
    for (const QString& a : documento.avisos)
        Mensagens::atencao(a);
    try {
        exibirDanfe(dm->OrtaNFe(), this);
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -253: ") + ortaga::mensagemDe(e));
        Mensagens::erro(QStringLiteral("Erro ao visualizar o DANFe!\r\n") + ortaga::mensagemDe(e) +
                        QStringLiteral("\r\n") + Suporte);
    }
    // Only the key is taken over; the other fields of m_nota keep what the screen holds.
    if (const auto n = m_servico.ler(m_nota.codigo))
        m_nota.chave = n->chave;
    btnTransmitir->setEnabled(true);
}

void TfrmCadNFe::btnImprimirClick() {
    if (!btnImprimir->isVisible() || !btnImprimir->isEnabled())
        return;
    // The state is read from storage rather than from m_nota, so printing depends on how the note
    // stands now.
    const auto n = m_servico.ler(m_nota.codigo);
    if (!n || (n->situacao != situacao::Transmitida && n->situacao != situacao::Contingencia))
        return;
    btnImprimir->setEnabled(false);
    auto dm = modulo();
    prepararModulo(*dm, 317, 230);
    try {
        // Printing goes straight to the printer; the preview has its own command.
        dm->DANFeA4NFe().MostraPreview = false;
        dm->ImprimirNFe(m_servico.xmlDanfe(m_nota.codigo), n->situacao, QStringLiteral("NFe"));
    } catch (const std::exception& e) {
        const QString m = ortaga::mensagemDe(e);
        GravaLog(QStringLiteral("Erro -230: ") + m);
        if (m.contains(QStringLiteral("Porta não definida")))
            Mensagens::atencao(QStringLiteral(
                "Erro: Verifique se a impressora foi configurada corretamente ou está desligada"));
        else
            Mensagens::erro(QStringLiteral("Erro ao imprimir o DANFe!\r\n") + m + QStringLiteral("\r\n") +
                            Suporte);
    }
    // Reached after errors too, so printing can be tried again.
    btnImprimir->setEnabled(true);
}

// Runs acao and returns true only if it finished without an exception. Erro comes first, so its
// message is shown as it is; other standard exceptions get the support line added. The label in
// onde goes to the log only and tells the calls apart.
bool TfrmCadNFe::tentar(const char* onde, const std::function<void()>& acao) {
    try {
        acao();
        return true;
    } catch (const Erro& e) {
        GravaLog(QLatin1String(onde) + QStringLiteral(": ") + e.mensagem());
        Mensagens::erro(e.mensagem());
    } catch (const std::exception& e) {
        GravaLog(QLatin1String(onde) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        Mensagens::erro(QString::fromUtf8(e.what()) + QStringLiteral("\r\n") + Suporte);
    }
    return false;
}

// Asks before closing. The answer decides only whether the window closes: the header of an open
// note with items is stored either way, so staying on the screen loses nothing.
void TfrmCadNFe::reject() {
    const bool sair = Mensagens::confirmacao(QStringLiteral("Tem certeza de que deseja sair da tela?"));
    // Whatever the answer, what was typed in the header is kept once the NF-e has items.
    if (!m_itens.empty())
        postarCabecalho();
    if (sair)
        TfrmDefault::reject();
}
