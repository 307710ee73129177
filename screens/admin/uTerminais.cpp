/*
 * Edits the settings of one terminal at a time in a tabbed form that is generated from the
 * camposTerminal() table. m_campos maps each column name to its widget, and m_atual holds the row
 * as last read or written. mostrar() copies m_atual into the widgets, atual() reads them back into
 * a copy, and alterado() compares the two. Opening another row, adding one and closing the window
 * first pass through resolverPendencias(), which saves or drops pending edits or tells the caller
 * to stop. Reading, checking and writing rows is left to the Terminais service.
 */
#include "uTerminais.h"

#include "DMImpressao.h"
#include "Erro.h"
#include "GravaLog.h"
#include "InstalacaoSat.h"
#include "Mensagens.h"
#include "Modal.h"
#include "uConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::admin;

namespace {

const QString kSuporte = QStringLiteral("Entre em contato com o suporte técnico");

// Reads a widget as the text stored in its column: "S" or "N" for a check box, the typed text for
// an edit or an editable combo. A fixed combo has a blank item at index 0, so index 0 or -1 gives
// an empty string and the others shift by one: with valores {"A", "B"}, index 2 gives "B".
QString valorDe(QWidget* w, const CampoTerminal& c) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* m = qobject_cast<QCheckBox*>(w))
        return m->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    if (auto* b = qobject_cast<QComboBox*>(w)) {
        if (b->isEditable())
            return b->currentText();
        if (b->currentIndex() <= 0)
            return QString();
        return c.valores.isEmpty() ? b->currentText() : c.valores.value(b->currentIndex() - 1);
    }
    return QString();
}

// The inverse of valorDe, with the same shift: for the keys {"A", "B"}, "B" is found at 1 and
// selects item 2. A value that is not among the keys selects the blank item, which valorDe reads
// back as empty.
void mostrarValor(QWidget* w, const CampoTerminal& c, const QString& v) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(v);
    else if (auto* m = qobject_cast<QCheckBox*>(w))
        m->setChecked(v == QLatin1String("S"));
    else if (auto* b = qobject_cast<QComboBox*>(w)) {
        if (b->isEditable()) {
            b->setCurrentText(v);
            return;
        }
        // Without separate stored values, the captions themselves are the keys, as in valorDe.
        const QStringList& chaves = c.valores.isEmpty() ? c.opcoes : c.valores;
        const int i = chaves.indexOf(v.trimmed());
        b->setCurrentIndex(i < 0 ? 0 : i + 1);
    }
}

} // namespace

TfrmTerminais::TfrmTerminais(std::shared_ptr<Terminais> servico, const QString& computador,
                             const QString& pastaPrograma, ortaga::pos::TDMImpressao* impressao,
                             std::shared_ptr<DispositivoSat> dispositivo, QWidget* parent)
    : QDialog(parent), m_servico(std::move(servico)), m_pasta(pastaPrograma), m_impressao(impressao),
      m_dispositivo(std::move(dispositivo)) {
    setObjectName(QStringLiteral("frmTerminais"));
    setWindowTitle(QStringLiteral("Terminais"));
    escolherBiblioteca = [this](const QString& pasta) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Selecione"), pasta,
                                            QStringLiteral("Biblioteca do fabricante (*.so *.so.* *.dll)"));
    };
    // Both are read before the form is built: montar() chooses the visible pages by m_tipo, and
    // mostrar() uses m_uf for the cashier rule.
    m_tipo = m_servico->tipoAplicativo();
    m_uf = m_servico->ufConfiguracao();
    montar();
    recarregarLista();
    // The row of the given computer is preferred, then the first one listed. If neither can be
    // read, m_atual has an empty name, which the other methods take as "no terminal open".
    if (const auto t = m_servico->ler(computador))
        m_atual = *t;
    else if (grdTerminais->count() > 0)
        m_atual = m_servico->ler(grdTerminais->item(0)->text()).value_or(Terminal{});
    mostrar();
    resize(1100, 680);
}

TfrmTerminais::~TfrmTerminais() = default;

void TfrmTerminais::montar() {
    auto* raiz = new QVBoxLayout(this);
    auto* corpo = new QHBoxLayout;
    raiz->addLayout(corpo, 1);

    grdTerminais = new QListWidget;
    grdTerminais->setObjectName(QStringLiteral("grdTerminais"));
    grdTerminais->setMaximumWidth(200);
    auto* lista = new QVBoxLayout;
    lista->addWidget(new QLabel(QStringLiteral("Nome")));
    lista->addWidget(grdTerminais, 1);
    corpo->addLayout(lista);
    // text() returns a string of its own, which matters because Localizar may rebuild the list and
    // delete the item while it is still using the name.
    connect(grdTerminais, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Localizar(item->text()); });

    pgcTerminais = new QTabWidget;
    pgcTerminais->setObjectName(QStringLiteral("pgcTerminais"));
    corpo->addWidget(pgcTerminais, 1);

    // Each page: two form columns; the grouped fields in their group box.
    struct Pagina {
        QWidget* aba;
        QFormLayout* colunas[2];
        int n = 0;
        QHash<QString, QFormLayout*> grupos;
    };
    const auto novaPagina = [this](const QString& titulo) {
        auto* rolagem = new QScrollArea;
        rolagem->setWidgetResizable(true);
        auto* aba = new QWidget;
        auto* h = new QHBoxLayout(aba);
        auto* a = new QFormLayout;
        auto* b = new QFormLayout;
        h->addLayout(a, 1);
        h->addLayout(b, 1);
        rolagem->setWidget(aba);
        pgcTerminais->addTab(rolagem, titulo);
        return Pagina{aba, {a, b}, 0, {}};
    };
    // Indexed below by the numeric value of c.pagina, so the order here must follow the enum. The
    // fixed indices used later (0 for the test button, 1 for SAT) rely on it too.
    Pagina paginas[] = {novaPagina(QStringLiteral("Configurações")), novaPagina(QStringLiteral("SAT")),
                        novaPagina(QStringLiteral("Balança")), novaPagina(QStringLiteral("Gaveta"))};
    const QStringList portas = portasImpressora();
    for (const CampoTerminal& c : camposTerminal()) {
        if (c.tipo == TipoCampoTerminal::Oculto)
            continue;
        if (c.pagina == PaginaTerminal::Tef) // its own page, below
            continue;
        Pagina& p = paginas[static_cast<int>(c.pagina)];
        // Stays null unless novoCampo wraps the edit together with a button; m_campos gets the
        // edit itself in either case, so values are read from the right widget.
        QWidget* linha = nullptr;
        QWidget* w = novoCampo(c, portas, linha);
        w->setObjectName(QLatin1String(c.coluna));
        m_campos.insert(QLatin1String(c.coluna), w);
        // A check box carries its own caption, so its form row gets no label.
        const QString rotulo = c.tipo == TipoCampoTerminal::Marca ? QString() : QString::fromUtf8(c.rotulo);
        QWidget* mostrado = linha ? linha : w;
        const QString grupo = QString::fromUtf8(c.grupo);
        if (!grupo.isEmpty()) {
            // A reference into the hash: the first field of a group finds null here and creates
            // the box, and the later ones join it. Group boxes go to the right column.
            QFormLayout*& f = p.grupos[grupo];
            if (!f) {
                auto* caixa = new QGroupBox(grupo);
                caixa->setObjectName(QStringLiteral("grp") + grupo);
                // grpNFCe is set only here, and its visibility is changed at the end of montar(),
                // so at least one field of the table must belong to the group "NFCe".
                if (grupo == QLatin1String("NFCe"))
                    grpNFCe = caixa;
                f = new QFormLayout(caixa);
                p.colunas[1]->addRow(caixa);
            }
            f->addRow(rotulo, mostrado);
            continue;
        }
        // The first 15 ungrouped fields of a page fill the left column, the 16th and later ones
        // the right. Grouped fields have left the loop step above and are not counted.
        QFormLayout* coluna = p.colunas[p.n++ < 15 ? 0 : 1];
        if (rotulo.isEmpty())
            coluna->addRow(mostrado);
        else
            coluna->addRow(rotulo, mostrado);
    }
    // These lookups work only after the loop has filled m_campos.
    m_ehCaixa = qobject_cast<QCheckBox*>(campo("EH_CAIXA"));
    auto* modelo = qobject_cast<QComboBox*>(campo("MODELO"));
    // activated fires when the user picks an item, not on setCurrentIndex, so showing a stored row
    // does not overwrite its speed and code page with the model's defaults.
    connect(modelo, &QComboBox::activated, this,
            [this, modelo](int) { ModeloChange(modelo->currentText()); });

    btnTeste = new QPushButton(QStringLiteral("Imprimir página de teste"));
    btnTeste->setObjectName(QStringLiteral("btnTeste"));
    connect(btnTeste, &QPushButton::clicked, this, &TfrmTerminais::btnTesteClick);
    paginas[0].colunas[1]->addRow(btnTeste);
    btnConsultar = new QPushButton(QStringLiteral("Consultar"));
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmTerminais::btnConsultarClick);
    paginas[1].colunas[0]->addRow(btnConsultar);

    // The SAT page only for SAT/MF-e, captioned after the device; the NFC-e group only for NFC-e.
    const PaginasTerminal mostrar = paginasTerminal(m_tipo);
    pgcTerminais->setTabText(1, mostrar.legendaSat);
    pgcTerminais->setTabVisible(1, mostrar.sat);
    grpNFCe->setVisible(mostrar.nfce);

    // Appended after the four pages above, so their tab indices stay as they are.
    montarPaginaTef();
    montarBotoes(raiz);
}

// "TEF / POS": card payments through the manager. The managers this build can't reach are listed, disabled.
void TfrmTerminais::montarPaginaTef() {
    auto* rolagem = new QScrollArea;
    rolagem->setWidgetResizable(true);
    auto* aba = new QWidget;
    aba->setObjectName(QStringLiteral("tabTef"));
    auto* h = new QHBoxLayout(aba);
    auto* forma = new QFormLayout;
    h->addLayout(forma, 1);
    auto* identificacao = new QGroupBox(QStringLiteral("Identificação"));
    auto* formaIdentificacao = new QFormLayout(identificacao);
    h->addWidget(identificacao, 1, Qt::AlignTop);
    for (const CampoTerminal& c : camposTerminal()) {
        if (c.pagina != PaginaTerminal::Tef)
            continue;
        QWidget* linha = nullptr;
        QWidget* w = novoCampo(c, {}, linha);
        w->setObjectName(QLatin1String(c.coluna));
        m_campos.insert(QLatin1String(c.coluna), w);
        // Any group name on this page leads to the one "Identificação" box; fields without a group
        // go to the left form.
        QFormLayout* f = qstrlen(c.grupo) > 0 ? formaIdentificacao : forma;
        if (c.tipo == TipoCampoTerminal::Marca)
            f->addRow(w);
        else
            f->addRow(QString::fromUtf8(c.rotulo), w);
    }
    if (auto* gerenciador = qobject_cast<QComboBox*>(campo("TEF_GERENCIADOR"))) {
        auto* itens = qobject_cast<QStandardItemModel*>(gerenciador->model());
        // Entries are paired with the combo items by position, entry 0 with item 1, so the options
        // of TEF_GERENCIADOR must follow the order of gerenciadoresTef().
        const auto& lista = gerenciadoresTef();
        for (size_t i = 0; itens && i < lista.size(); ++i)
            if (!lista[i].disponivel) // the first item of the box is the blank one
                itens->item(static_cast<int>(i) + 1)->setEnabled(false);
    }
    rolagem->setWidget(aba);
    pgcTerminais->addTab(rolagem, QStringLiteral("TEF / POS"));
}

// The edit of one field of the terminal row; `linha` gets the row shown instead when the edit has a button.
QWidget* TfrmTerminais::novoCampo(const CampoTerminal& c, const QStringList& portas, QWidget*& linha) {
    QWidget* w = nullptr;
    switch (c.tipo) {
    case TipoCampoTerminal::Marca: {
        auto* m = new QCheckBox(QString::fromUtf8(c.rotulo));
        w = m;
        break;
    }
    case TipoCampoTerminal::Escolha: {
        auto* b = new QComboBox;
        // The blank first item stands for an empty column; valorDe and mostrarValor subtract and
        // add one because of it.
        b->addItem(QString());
        b->addItems(c.opcoes);
        w = b;
        break;
    }
    case TipoCampoTerminal::Porta: {
        auto* b = new QComboBox;
        // Editable, so a port that is not in the detected list can still be typed, and a stored
        // one is shown even when absent from it.
        b->setEditable(true);
        b->addItems(portas);
        b->lineEdit()->setMaxLength(c.tamanho);
        w = b;
        break;
    }
    // The remaining kinds, text, number, decimal and file, share a line edit and differ in the
    // validator or the added button.
    default: {
        auto* e = new QLineEdit;
        // A size of zero or less means no limit is set; passing 0 on would allow no text at all.
        if (c.tamanho > 0)
            e->setMaxLength(c.tamanho);
        e->setReadOnly(c.somenteLeitura);
        // Digits only, and an empty field is accepted.
        if (c.tipo == TipoCampoTerminal::Numero)
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        else if (c.tipo == TipoCampoTerminal::Decimal)
            e->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]{0,9}([,.][0-9]{0,2})?")), e));
        w = e;
        if (c.tipo == TipoCampoTerminal::Arquivo) {
            // btnDll is a single member, so it points to the button of the file field created
            // last.
            btnDll = new QPushButton(QStringLiteral("..."));
            btnDll->setObjectName(QStringLiteral("btnDll"));
            connect(btnDll, &QPushButton::clicked, this, &TfrmTerminais::btnDllClick);
            // Handed back through the reference parameter: the caller places this row in the form
            // but registers the edit inside it.
            linha = new QWidget;
            auto* h = new QHBoxLayout(linha);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(e, 1);
            h->addWidget(btnDll);
        }
    }
    }
    return w;
}

void TfrmTerminais::montarBotoes(QVBoxLayout* raiz) {
    auto* botoes = new QHBoxLayout;
    btnIncluir = new QPushButton(QStringLiteral("Ins | Incluir"));
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    btnExcluir = new QPushButton(QStringLiteral("F4 | Excluir"));
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    btnSalvar = new QPushButton(QStringLiteral("F10 | Salvar"));
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"));
    btnSair->setObjectName(QStringLiteral("btnSair"));
    for (QPushButton* b : {btnIncluir, btnExcluir, btnSalvar, btnSair}) {
        // Keeps Enter in a field from pressing one of these buttons. The keys named in the
        // captions are handled in keyPressEvent, so the two must be changed together.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    raiz->addLayout(botoes);
    connect(btnIncluir, &QPushButton::clicked, this, &TfrmTerminais::Incluir);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmTerminais::Excluir);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmTerminais::Salvar);
    // reject() leads to done(), where pending edits are dealt with before the window closes.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

// Gives null for a column that has no widget, such as a hidden one, so callers looping over all
// the columns test the result.
QWidget* TfrmTerminais::campo(const char* coluna) const {
    return m_campos.value(QLatin1String(coluna));
}

void TfrmTerminais::recarregarLista() {
    grdTerminais->clear();
    grdTerminais->addItems(m_servico->nomes());
    // A row that is not written yet is missing from nomes() and is added by hand. After a write,
    // m_atual.novo must be cleared before this call, or the name would be listed twice.
    if (m_atual.novo)
        grdTerminais->addItem(m_atual.nome);
}

void TfrmTerminais::mostrar() {
    for (const CampoTerminal& c : camposTerminal())
        if (QWidget* w = campo(c.coluna))
            mostrarValor(w, c, m_atual[c.coluna]);
    // Rebuilding the list loses its selection, so the current row is selected again by name.
    const auto achados = grdTerminais->findItems(m_atual.nome, Qt::MatchExactly);
    if (!achados.isEmpty())
        grdTerminais->setCurrentItem(achados.first());
    // In Santa Catarina a cashier terminal stays a cashier.
    m_ehCaixa->setEnabled(!(m_uf == QLatin1String("SC") && m_atual["EH_CAIXA"] == QLatin1String("S")));
    // With no terminal open there is nothing to save, delete or test; adding one stays possible.
    const bool temLinha = !m_atual.nome.isEmpty();
    for (QPushButton* b : {btnSalvar, btnExcluir, btnTeste, btnConsultar})
        b->setEnabled(temLinha);
}

// Starts from a copy of m_atual, so the name, the novo flag and the columns without a widget keep
// their values. m_atual itself is not touched.
Terminal TfrmTerminais::atual() {
    Terminal t = m_atual;
    for (const CampoTerminal& c : camposTerminal())
        if (QWidget* w = campo(c.coluna))
            t[c.coluna] = valorDe(w, c);
    return t;
}

bool TfrmTerminais::alterado() {
    if (m_atual.nome.isEmpty())
        return false;
    // A new row counts as pending even when nothing was typed, because it is not stored yet.
    if (m_atual.novo)
        return true;
    // Values are compared without outer spaces. An unticked box reads as "N", so an empty stored
    // flag against "N" is no change; otherwise just opening such a row would make it look edited.
    const Terminal t = atual();
    for (const CampoTerminal& c : camposTerminal())
        if (t[c.coluna].trimmed() != m_atual[c.coluna].trimmed() &&
            !(c.tipo == TipoCampoTerminal::Marca && m_atual[c.coluna].isEmpty() &&
              t[c.coluna] == QLatin1String("N")))
            return true;
    return false;
}

// Applies the model's settings to a scratch copy and shows only the speed and the code page from
// it. Nothing is stored, and m_atual keeps the old values, so the change counts as a pending edit.
void TfrmTerminais::ModeloChange(const QString& modelo) {
    Terminal t = atual();
    aplicarModeloImpressora(t, modelo);
    for (const char* coluna : {"VELOCIDADE", "PAGINA_CODIGO"})
        for (const CampoTerminal& c : camposTerminal())
            if (qstrcmp(c.coluna, coluna) == 0)
                mostrarValor(campo(coluna), c, t[coluna]);
}

void TfrmTerminais::btnTesteClick() {
    try {
        // Thrown rather than shown here, so that a missing printer object, an inactive printer and
        // a printing error all end in the one message box below.
        if (!m_impressao)
            throw ortaga::Erro(QStringLiteral("Erro ao imprimir!"));
        // Takes the port as it stands on the screen, so it can be tried out before the row is
        // saved.
        m_impressao->ConfiguraImpressora(atual()["PORTA"].trimmed());
        if (!m_impressao->OrtaPosPrinter1.Ativo())
            throw ortaga::Erro(QStringLiteral("Erro ao imprimir!"));
        m_impressao->ImprimeLogo();
        m_impressao->ImprimeTexto(
            QStringLiteral("TESTE Quibo PDV 1\nTESTE Quibo PDV 2\nTESTE Quibo PDV 3\n"));
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

void TfrmTerminais::btnDllClick() {
    const QString arquivo = escolherBiblioteca(QDir(m_pasta).filePath(QStringLiteral("dll")));
    // An empty path means the choice was cancelled; both the field and the allowed folders stay as
    // they were.
    if (arquivo.isEmpty())
        return;
    // Only the field changes here; the row is written later. The folder permission below takes
    // effect at once, whether or not the row is ever saved.
    if (auto* e = qobject_cast<QLineEdit*>(campo("CAMINHO_SAT_DLL")))
        e->setText(QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath()));
    // The library chosen here is the one the sale loads: its folder joins the allowed ones.
    const QString pasta = QFileInfo(arquivo).absolutePath();
    if (!ortaga::pos_fiscal::permitirPastaBibliotecaSat(m_pasta, pasta))
        Mensagens::erro(QStringLiteral("Não foi possível permitir a pasta %1 para a biblioteca do SAT: o "
                                       "arquivo Configuracoes.ini não pôde ser gravado.")
                            .arg(pasta));
}

void TfrmTerminais::btnConsultarClick() {
    Terminal t = atual();
    // Works on the values on the screen, and the device pointer passed may be null.
    const ResultadoConsultaSat r = consultarSat(t, m_tipo, m_dispositivo.get());
    // The device's kind, version and serial number are kept at once; the other edits wait for F10.
    if (t["TIPO_SAT_DLL"] != m_atual["TIPO_SAT_DLL"] || r.alterado) {
        try {
            m_servico->gravarEquipamento(t);
            // The row counts as stored from here on, so recarregarLista no longer adds it by hand
            // and Excluir goes through the service.
            m_atual.novo = false;
            // Copied into m_atual so alterado() does not report them as pending. Calling mostrar()
            // instead would overwrite the other unsaved edits.
            for (const char* coluna : {"TIPO_SAT_DLL", "CAMINHO_SAT_DLL", "CFE_VERSAO", "NUMERO_SERIE_SAT"})
                m_atual[coluna] = t[coluna];
            // Of the four columns, only the version and the serial number are put back into their
            // widgets.
            for (const CampoTerminal& c : camposTerminal())
                if (QWidget* w = campo(c.coluna);
                    w && (qstrcmp(c.coluna, "CFE_VERSAO") == 0 || qstrcmp(c.coluna, "NUMERO_SERIE_SAT") == 0))
                    mostrarValor(w, c, t[c.coluna]);
        } catch (const std::exception& e) {
            Mensagens::erro(ortaga::mensagemDe(e));
        }
    }
    // Shown after the write attempt, and also when that attempt failed.
    for (const AvisoSat& a : r.avisos) {
        switch (a.nivel) {
        case AvisoSat::Nivel::Informacao:
            Mensagens::informacao(a.texto);
            break;
        case AvisoSat::Nivel::Atencao:
            Mensagens::atencao(a.texto);
            break;
        case AvisoSat::Nivel::Erro:
            Mensagens::erro(a.texto);
            break;
        }
    }
}

void TfrmTerminais::mostrarFalha(const VerificacaoTerminal& v) {
    if (v.nivel == VerificacaoTerminal::Nivel::Atencao)
        Mensagens::atencao(v.mensagem);
    else
        Mensagens::informacao(v.mensagem);
    // foco holds a column name. A column without a widget, or a disabled widget such as the locked
    // cashier box, gets the message but no focus.
    if (QWidget* w = m_campos.value(v.foco); w && w->isEnabled()) {
        // The page holding the widget is brought to the front first, as a widget on a hidden page
        // can't take the focus.
        for (int i = 0; i < pgcTerminais->count(); ++i)
            if (pgcTerminais->widget(i)->isAncestorOf(w))
                pgcTerminais->setCurrentIndex(i);
        w->setFocus();
    }
}

bool TfrmTerminais::Salvar() {
    // F10 reaches this method even while the button is disabled, so the empty row is refused here
    // too.
    if (m_atual.nome.isEmpty())
        return false;
    Terminal t = atual();
    const VerificacaoTerminal v = m_servico->verificar(t, m_tipo);
    if (!v.ok()) {
        mostrarFalha(v);
        return false;
    }
    try {
        m_servico->gravar(t);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Não foi possível gravar o terminal."), e);
        return false;
    }
    // Replaced only after gravar() succeeded; on failure m_atual still describes the stored row
    // and the edits stay in the widgets.
    m_atual = t;
    m_atual.novo = false;
    recarregarLista();
    mostrar();
    Mensagens::informacao(
        QStringLiteral("Dados gravados com sucesso!\r\nAguarde o Quibo PDV ser reiniciado para "
                       "efetivar as configurações"));
    // m_fechando lets done() pass without asking about edits again. accept() comes before the
    // restart so that done() can shut the SAT device down first. Without a callback the window
    // stays open.
    if (reiniciarPrograma) {
        m_fechando = true;
        accept();
        reiniciarPrograma();
    }
    return true;
}

void TfrmTerminais::Excluir() {
    if (m_atual.nome.isEmpty())
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Deseja realmente excluir este terminal?")))
        return;
    try {
        if (!m_atual.novo) // an appended row not yet written is only dropped
            m_servico->excluir(m_atual.nome);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Não foi possível excluir o terminal."), e);
        return;
    }
    // Cleared before the list is rebuilt, or a new row that was just dropped would be appended
    // again. The first remaining row is then opened, or an empty one when the list has none.
    m_atual = Terminal{};
    recarregarLista();
    m_atual = grdTerminais->count() > 0 ? m_servico->ler(grdTerminais->item(0)->text()).value_or(Terminal{})
                                        : Terminal{};
    mostrar();
}

bool TfrmTerminais::Incluir() {
    if (!resolverPendencias()) {
        mostrar();
        return false;
    }
    QDialog janela(this);
    janela.setObjectName(QStringLiteral("frmNovoTerminal"));
    janela.setWindowTitle(QStringLiteral("Novo terminal"));
    auto* edtNome = new QLineEdit;
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(35);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    botoes->button(QDialogButtonBox::Ok)->setDefault(true);
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    auto* forma = new QFormLayout(&janela);
    forma->addRow(new QLabel(QStringLiteral("Nome do computador do novo terminal:")));
    forma->addRow(QStringLiteral("Nome"), edtNome);
    forma->addRow(botoes);
    // OK closes the window only on a name that passes the checks; a refused one stays to be corrected.
    Terminal novo;
    // The lambda holds references to locals, which is sound because the window runs modally inside
    // this method.
    connect(botoes, &QDialogButtonBox::accepted, &janela, [&] {
        try {
            // If novo() refuses the name by throwing, the local row stays empty and accept() is
            // not reached.
            novo = m_servico->novo(edtNome->text());
            janela.accept();
        } catch (const ortaga::Erro& e) {
            Mensagens::atencao(e.mensagem());
            edtNome->setFocus();
        }
    });
    connect(botoes, &QDialogButtonBox::rejected, &janela, &QDialog::reject);
    if (ortaga::forms::executarModal(janela) != QDialog::Accepted || novo.nome.isEmpty())
        return false;
    // Nothing is written by this method: the row waits in m_atual for Salvar or
    // resolverPendencias.
    m_atual = novo;
    recarregarLista();
    mostrar();
    // The first page must be in front before MODELO can take the focus.
    pgcTerminais->setCurrentIndex(0);
    if (QWidget* w = campo("MODELO"))
        w->setFocus();
    return true;
}

// True means the caller may leave the row: nothing was pending, the edits were written, or the
// user dropped them. False means the write failed or the user chose to stay. Edits that pass the
// checks are saved without a question.
bool TfrmTerminais::resolverPendencias() {
    if (!alterado())
        return true;
    Terminal t = atual();
    const VerificacaoTerminal v = m_servico->verificar(t, m_tipo);
    if (v.ok()) {
        try {
            m_servico->gravar(t);
            m_atual = t;
            m_atual.novo = false;
            recarregarLista();
            return true;
        } catch (const std::exception& e) {
            Mensagens::erro(QStringLiteral("Não foi possível gravar o terminal."), e);
            return false;
        }
    }
    // Leaving with edits that fail a check: they are not saved; the user chooses to drop them or stay.
    mostrarFalha(v);
    if (!Mensagens::confirmacao(QStringLiteral("As alterações deste terminal não foram gravadas.\r\nSair sem "
                                               "gravar as alterações?")))
        return false;
    if (m_atual.novo) { // the appended row is dropped
        m_atual = Terminal{};
        recarregarLista();
    }
    // Puts the stored values back into the widgets, which is what drops the edits; alterado()
    // would otherwise still report them.
    mostrar();
    return true;
}

bool TfrmTerminais::Localizar(const QString& nome) {
    // Choosing the open row again does not reload it, so its edits stay.
    if (nome == m_atual.nome)
        return true;
    if (!resolverPendencias()) {
        mostrar(); // the list back on the edited row
        return false;
    }
    // If the row can no longer be read, m_atual stays and mostrar() selects its name in the list
    // again.
    if (const auto t = m_servico->ler(nome))
        m_atual = *t;
    mostrar();
    return true;
}

bool TfrmTerminais::Sair() {
    if (!resolverPendencias())
        return false;
    // Tells done() that the pending edits are settled, so they are not asked about twice.
    m_fechando = true;
    return true;
}

// Accepting, rejecting and the window's close button all end here. Returning without calling the
// base method keeps the window open.
void TfrmTerminais::done(int resultado) {
    if (!m_fechando && !Sair())
        return;
    // The device is shut down only if the SAT page applies and it was initialized. A failure is
    // logged and shown, but the window still closes.
    if (paginasTerminal(m_tipo).sat && m_dispositivo && m_dispositivo->inicializado()) {
        try {
            m_dispositivo->desinicializar();
        } catch (const ortaga::Erro& erro) {
            GravaLog(QStringLiteral("Erro -136: ") + erro.mensagem());
            Mensagens::atencao(erro.mensagem() + QStringLiteral("\r") + kSuporte);
        }
    }
    QDialog::done(resultado);
}

void TfrmTerminais::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    // Same path as the "Sair" button, so pending edits are checked in done().
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Insert:
        Incluir();
        return;
    case Qt::Key_F4:
        Excluir();
        return;
    case Qt::Key_F10:
        Salvar();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}
