/*
 * Builds the tables' register on top of the generic list-and-edit form: the constructor hands the
 * base a CadastroMesas, sets the columns and binds the two edits to their database fields.
 * bbNovoClick takes the place of adding a single record: it confirms, asks for a quantity, has the
 * register generate that many tables and searches the list again. The quantity box sits behind a
 * std::function, so it can be swapped without touching the flow.
 */
#include "uMesas.h"

#include "CaixasMensagem.h"
#include "Mensagens.h"
#include "Mesas.h"

#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using ortaga::Mensagens;

namespace {

// An empty optional means cancelled. An accepted text goes back as typed, even when blank, because
// the caller does the conversion.
std::optional<QString> perguntarQuantidade(QWidget* pai) {
    QInputDialog d(pai);
    d.setWindowTitle(QStringLiteral("Informe a quantidade de mesas"));
    d.setLabelText(QStringLiteral("Quantidade:"));
    ortaga::ui::larguraDoTitulo(d);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.textValue();
}

} // namespace

TfrmMesas::TfrmMesas(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmListaEdicao(contexto,
                      std::make_unique<ortaga::pos::CadastroMesas>(contexto.conexao(), contexto.sessao()),
                      parent),
      m_pedirQuantidade(perguntarQuantidade) {
    setObjectName(QStringLiteral("frmMesas"));
    setWindowTitle(QStringLiteral("Mesas"));
    lista->definirColunas(
        {{QStringLiteral("CODIGO"), QStringLiteral("Código"), ColunaLista::Busca::Numero},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Nome"), ColunaLista::Busca::Pesquisa}});
    lista->edtLoc->setMaxLength(30);
    bbNovo->setText(QStringLiteral("F2 | Gerar"));
    semBotao(btnImp);
    // The button only: F7 is not a key of this register.
    tecla(Qt::Key_F7, {}, tabLista);
    exclusaoExigeDireito = true;
    confirmacaoExclusao = QStringLiteral("Deseja excluir a mesa?");

    m_edtCodigo = new QLineEdit(pnlCampos);
    m_edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    m_edtCodigo->setReadOnly(true);
    m_edtDescricao = new QLineEdit(pnlCampos);
    m_edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    m_edtDescricao->setMaxLength(50);
    auto* f = new QFormLayout(pnlCampos);
    f->addRow(QStringLiteral("Código"), m_edtCodigo);
    f->addRow(QStringLiteral("Nome"), m_edtDescricao);
    campos.texto(m_edtCodigo, QStringLiteral("CODIGO"));
    campos.texto(m_edtDescricao, QStringLiteral("DESCRICAO"));
    focoEdicao = m_edtDescricao;
    colunaInicial = 0;
    Habilitacoes(QStringLiteral("MnMesas"));
    Botoes();
}

void TfrmMesas::bbNovoClick() {
    // isVisibleTo reads the button's own state within this window, so a button hidden for lack of
    // rights also stops the command.
    if (!bbNovo->isVisibleTo(this) || PageControl1->currentWidget() != tabLista)
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que deseja criar mesas?")))
        return;
    std::optional<int> quantidade;
    // A text that quantidadeMesas cannot turn into a number leaves the optional empty and the box
    // opens again; cancelling is the way out.
    while (!quantidade) {
        const std::optional<QString> resposta = pedirQuantidade(this);
        if (!resposta)
            return;
        quantidade = ortaga::pos::quantidadeMesas(*resposta);
    }
    try {
        // The register this window lists (made as such in the constructor).
        static_cast<ortaga::pos::CadastroMesas&>(*m_cadastro).gerar(*quantidade);
    } catch (const std::exception& e) {
        mostrarFalha(e);
    }
    // Runs after a failure too, so the list shows what the register holds by then.
    lista->localiza();
}
