/*
 * Runs the settings dialog in two modes: the fiscal pages, or the scale, label, e-mail and sales
 * app pages. The constructor builds the tabs, reads the stored settings into m_lido, shows them
 * and hides the tabs of the other mode. Most fields are generated from camposConfig(), and campos
 * keeps its order, so mostrar() and valores() carry values between widgets and ConfigSistema by
 * index alone. The label and sales app pages are built by hand and keep their own state in
 * m_etiqueta, m_codigosCampos and m_aplicativo. btnSalvarClick checks what the mode needs, then
 * writes settings, open label and sales app through one call to m_config->gravar.
 */
#include "uConfig.h"

#include "CadastroEmpresas.h"
#include "Configuracoes.h"
#include "DFeSSL.h"
#include "Dados.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::admin;
using R = PapelConfig;

namespace {

// The choice of a stored name; ZPL II's other spelling, found in older templates, is the same model.
void escolher(QComboBox* c, const QString& nome) {
    // The lookup goes by item data, the name kept in the template, and not by the text the user
    // reads.
    int i = c->findData(nome.trimmed());
    if (i < 0 && nome.trimmed() == QLatin1String("etqZPLII"))
        i = c->findData(QStringLiteral("etqZPLI"));
    // An unknown name leaves the present choice as it is, where definir() would clear the box. A
    // label with an unknown model therefore opens with whichever model was selected before.
    if (i >= 0)
        c->setCurrentIndex(i);
}

// Tabs of the screen, in order.
// Tabs of the screen, in order (CT-e and MDF-e last, so that in the fiscal mode they follow NF-e and NFC-e).
enum Aba {
    // The values are used as tab indexes of pgcConfig, so they must follow the order of the addTab
    // calls: montarPaginas adds 0 to 10 and montarAplicativo then adds 11. A tab moved in one
    // place only would make setTabVisible hide the wrong page.
    AbaSefaz,
    AbaCertificado,
    AbaNFe,
    AbaNFCe,
    AbaSat,
    AbaMfe,
    AbaBalanca,
    AbaEtiquetas,
    AbaEmail,
    AbaCTe,
    AbaMDFe,
    AbaAplicativo
};

// Reads a widget back into the text form the settings use: the item data of a combo box, S or N
// for a check box, trimmed text for an edit. A combo box with nothing selected gives an empty
// string, as does a widget of another kind.
QString valorDe(const QWidget* w) {
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentIndex() >= 0 ? c->currentData().toString() : QString();
    if (auto* c = qobject_cast<const QCheckBox*>(w))
        return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text().trimmed();
    return {};
}

// The inverse of valorDe. A combo box value that is not among its items gives index -1, which
// clears the selection, so valorDe then reads it as empty. A check box is ticked by exactly "S";
// an empty or other value unticks it.
void definir(QWidget* w, const QString& v) {
    if (auto* c = qobject_cast<QComboBox*>(w))
        c->setCurrentIndex(c->findData(v));
    else if (auto* caixa = qobject_cast<QCheckBox*>(w))
        caixa->setChecked(v == QLatin1String("S"));
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(v);
}

// Shows or hides the whole form row, label included, that holds the widget. It climbs the parents
// to the nearest one laid out by a QFormLayout and looks for the widget there; if no row holds it,
// nothing changes.
void mostrarLinha(QWidget* w, bool visivel) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* f = qobject_cast<QFormLayout*>(p->layout())) {
            // The field may sit inside a row layout of its own (edit and button).
            for (int i = 0; i < f->rowCount(); ++i) {
                // Rows are matched by their field side, since the label side is a widget the form
                // made by itself from the text.
                QLayoutItem* item = f->itemAt(i, QFormLayout::FieldRole);
                if (!item)
                    continue;
                if (item->widget() == w || (item->layout() && item->layout()->indexOf(w) >= 0)) {
                    f->setRowVisible(i, visivel);
                    return;
                }
            }
            return;
        }
}

} // namespace

// Draws the panels that montarPreview calculated. Each has its own origin: text and bar positions
// count from the panel's top left corner, and what passes the panel's edge is clipped.
void PreviewEtiqueta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    for (const PainelPreview& painel : paineis) {
        p.setPen(Qt::darkGray);
        p.drawRect(painel.area);
        // The translation and the clip apply to one panel. Without the save and restore pair the
        // next panel would be drawn shifted by the offset of this one and clipped to it.
        p.save();
        p.translate(painel.area.topLeft());
        p.setClipRect(QRect(QPoint(), painel.area.size()));
        p.setPen(Qt::black);
        for (const TextoPreview& t : painel.textos) {
            if (!t.visivel)
                continue;
            QFont f = font();
            // A size of zero or less keeps the widget's own font size, because setPixelSize needs
            // a positive number.
            if (t.fonte > 0)
                f.setPixelSize(t.fonte);
            p.setFont(f);
            // drawText takes the baseline, while posicao is the top of the text, so the font's
            // ascent is added. A text at y 10 with an ascent of 12 is drawn with its baseline at y
            // 22.
            p.drawText(t.posicao + QPoint(0, QFontMetrics(f).ascent()), t.texto);
        }
        // The bars are a drawing, not an encoded code: one starts every 3 pixels, and every third
        // one is 2 wide instead of 1. For a width of 18 they start at 0, 3, 6, 9, 12 and 15 with
        // widths 2, 1, 1, 2, 1, 1.
        if (painel.barraVisivel)
            for (int x = 0; x < painel.barra.width(); x += 3)
                p.fillRect(painel.barra.left() + x, painel.barra.top(), (x / 3) % 3 == 0 ? 2 : 1,
                           painel.barra.height(), Qt::black);
        p.restore();
    }
}

TfrmConfig::TfrmConfig(Modo modo, std::shared_ptr<ConfiguracoesSistema> config,
                       std::shared_ptr<Etiquetas> etiquetas, const QString& pastaPrograma, QWidget* parent)
    : QDialog(parent), m_modo(modo), m_config(std::move(config)), m_etiquetas(std::move(etiquetas)),
      m_pasta(pastaPrograma) {
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("Configurações"));
    // The file, folder and copies questions go through replaceable functions, with the standard
    // dialogs as defaults. escolherArquivo and escolherPasta are called without a check, so a
    // replacement must not be empty; an empty path from them means that the user cancelled.
    escolherArquivo = [this](const QString& titulo, const QString& pasta, const QString& filtro) {
        return QFileDialog::getOpenFileName(this, titulo, pasta, filtro);
    };
    escolherPasta = [this](const QString& inicio) {
        return QFileDialog::getExistingDirectory(this, QString(), inicio);
    };
    // An empty answer stands for a cancelled question, and it is passed on as it is to
    // imprimirTeste.
    pedirCopias = [this] {
        bool ok = false;
        const QString t = QInputDialog::getText(this, QStringLiteral("Quantidade"),
                                                QStringLiteral("Informe o número de cópias"),
                                                QLineEdit::Normal, QStringLiteral("1"), &ok);
        return ok ? t : QString();
    };
    lblEmpresa = new QLabel(this);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    pgcConfig = new QTabWidget(this);
    btnSalvar = new QPushButton(QStringLiteral("F10 | Salvar"), this);
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    // The order matters. montarPaginas creates the tabs, among them the blank one that
    // montarEtiquetas fills, and montarAplicativo must add its tab last to land on AbaAplicativo.
    montarPaginas();
    montarEtiquetas();
    montarAplicativo();
    // Buttons in a QDialog are auto-default, so Enter in an edit would press one of them. This
    // runs after the pages are built because it reaches just the buttons that exist by then.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnSair);
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblEmpresa);
    v->addWidget(pgcConfig, 1);
    v->addLayout(botoes);
    resize(980, 660);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmConfig::btnSalvarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmConfig::btnSairClick);

    // Opening: the settings as stored (or a new row's defaults), the pages of the mode.
    pgcConfig->setTabVisible(AbaSat, false);
    // m_lido has to be read before mostrar(), and it stays as the base for later edits: valores()
    // starts from it, and tipoAplicativoEscolhido takes the stored environment from it.
    m_empresa = m_config->empresa();
    m_lido = m_config->ler(m_pasta);
    mostrar(m_lido);
    try {
        m_aplicativo = m_config->lerAplicativo();
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("Aplicativo de vendas: ") + e.mensagem()); // unreadable: typed again
    }
    // After a failed read these come from m_aplicativo as it was constructed, so the screen still
    // opens. The password itself is not shown; the hint only tells that one is stored.
    edtServidorApp->setText(m_aplicativo.servidor);
    edtDatabaseApp->setText(m_aplicativo.banco);
    edtUsuarioApp->setText(m_aplicativo.usuario);
    edtSenhaApp->setPlaceholderText(
        m_aplicativo.senhaGravada ? QStringLiteral("(gravada: digite para trocar)") : QString());
    lblEmpresa->setText(m_empresa.razao + QStringLiteral("    CNPJ: ") + cnpjFormatado(m_empresa.cnpj));
    // The mode decides which tabs can be seen, not which are built: the fields of hidden pages
    // exist too, so valores() returns a full set in both modes.
    if (m_modo == Modo::Fiscal) {
        for (int a : {AbaEtiquetas, AbaBalanca, AbaEmail, AbaAplicativo})
            pgcConfig->setTabVisible(a, false);
        aplicarPaginas(paginasFiscais(m_lido[R::TipoAplicativo]));
    } else {
        lblEmpresa->hide();
        // The company line is hidden as well, and Balança, Etiquetas, E-mail and Aplicativo de
        // Vendas remain.
        for (int a : {AbaSefaz, AbaCertificado, AbaNFe, AbaNFCe, AbaSat, AbaMfe, AbaCTe, AbaMDFe})
            pgcConfig->setTabVisible(a, false);
    }
    TDados::CriaPastas();
    abrirListaEtiquetas();
    // Starts on the first tab still visible. In the fiscal mode that is SEFAZ at index 0;
    // otherwise 0 to 5 are hidden, so it is Balança at index 6.
    for (int i = 0; i < pgcConfig->count(); ++i)
        if (pgcConfig->isTabVisible(i)) {
            pgcConfig->setCurrentIndex(i);
            break;
        }
}

void TfrmConfig::montarPaginas() {
    pgcNFe = new QTabWidget;
    pgcNFCe = new QTabWidget;
    // Makes an empty form page, and hands it out twice: through w, for m_paginas, and as the
    // result, for addTab. m_paginas thus holds the page itself and not the scroll area around it,
    // which the field loop needs to reach the form layout.
    auto pagina = [](QWidget*& w) {
        w = new QWidget;
        new QFormLayout(w);
        return w;
    };
    // Pages are indexed by their PaginaConfig value, so MDFe has to remain the highest of them; a
    // page numbered above it would fall outside the vector.
    m_paginas.resize(static_cast<size_t>(PaginaConfig::MDFe) + 1);
    QWidget* w;
    auto rolar = [](QWidget* conteudo) {
        auto* s = new QScrollArea;
        s->setWidgetResizable(true);
        s->setWidget(conteudo);
        return s;
    };
    pgcConfig->addTab(rolar(pagina(w)), QStringLiteral("SEFAZ"));
    m_paginas[size_t(PaginaConfig::Sefaz)] = w;
    pgcConfig->addTab(rolar(pagina(w)), QStringLiteral("Certificado"));
    m_paginas[size_t(PaginaConfig::Certificado)] = w;
    pgcNFe->addTab(rolar(pagina(w)), QStringLiteral("Geral"));
    m_paginas[size_t(PaginaConfig::NFeGeral)] = w;
    pgcNFe->addTab(rolar(pagina(w)), QStringLiteral("Arquivos"));
    m_paginas[size_t(PaginaConfig::NFeArquivos)] = w;
    pgcConfig->addTab(pgcNFe, QStringLiteral("NFe"));
    pgcNFCe->addTab(rolar(pagina(w)), QStringLiteral("Geral"));
    m_paginas[size_t(PaginaConfig::NFCeGeral)] = w;
    pgcNFCe->addTab(rolar(pagina(w)), QStringLiteral("Arquivos"));
    m_paginas[size_t(PaginaConfig::NFCeArquivos)] = w;
    pgcConfig->addTab(pgcNFCe, QStringLiteral("NFCe"));
    pgcConfig->addTab(rolar(pagina(w)), QStringLiteral("SAT"));
    m_paginas[size_t(PaginaConfig::Sat)] = w;
    pgcConfig->addTab(rolar(pagina(w)), QStringLiteral("MFE"));
    m_paginas[size_t(PaginaConfig::Mfe)] = w;
    pgcConfig->addTab(pagina(w), QStringLiteral("Balança"));
    m_paginas[size_t(PaginaConfig::Balanca)] = w;
    // A bare widget that holds the place of AbaEtiquetas and is filled by montarEtiquetas. It
    // takes no form layout, since that method installs a layout of its own, and it has no entry in
    // m_paginas.
    pgcConfig->addTab(new QWidget, QStringLiteral("Etiquetas"));
    pgcConfig->addTab(pagina(w), QStringLiteral("E-mail"));
    m_paginas[size_t(PaginaConfig::Email)] = w;
    pgcConfig->addTab(rolar(pagina(w)), QStringLiteral("CTe"));
    m_paginas[size_t(PaginaConfig::CTe)] = w;
    pgcConfig->addTab(rolar(pagina(w)), QStringLiteral("MDFe"));
    m_paginas[size_t(PaginaConfig::MDFe)] = w;

    // One widget is made per entry and pushed to campos in the same order. That keeps campos[i],
    // camposConfig()[i] and ConfigSistema::valores[i] about the same setting; skipping an entry
    // here would shift all those after it.
    for (const CampoConfig& c : camposConfig()) {
        QWidget* pai = m_paginas[size_t(c.pagina)];
        auto* form = static_cast<QFormLayout*>(pai->layout());
        const QString rotulo = QString::fromUtf8(c.rotulo);
        QWidget* campo = nullptr;
        QPushButton* botao = nullptr;
        switch (c.tipo) {
        case TipoConfig::Escolha: {
            auto* cb = new QComboBox(pai);
            // Without a list of stored values the position is stored: the third option is saved as
            // "2". Reordering such options would change the meaning of settings already saved.
            for (int i = 0; i < c.opcoes.size(); ++i)
                cb->addItem(c.opcoes[i], c.valores.isEmpty() ? QString::number(i) : c.valores[i]);
            campo = cb;
            break;
        }
        case TipoConfig::Marca:
            campo = new QCheckBox(rotulo, pai);
            break;
        default: {
            auto* e = new QLineEdit(pai);
            if (c.tamanho > 0)
                e->setMaxLength(c.tamanho);
            if (c.tipo == TipoConfig::Senha)
                e->setEchoMode(QLineEdit::Password);
            // Digits only, and an empty field is accepted. A size of 4 gives the pattern
            // [0-9]{0,4}; without a size the limit is 9 digits.
            if (c.tipo == TipoConfig::Numero)
                e->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(c.tamanho > 0 ? c.tamanho : 9)), e));
            // The state takes letters, so it must have no digit validator whatever its type.
            if (c.papel == R::Uf)
                e->setValidator(nullptr);
            campo = e;
            if (c.tipo == TipoConfig::Pasta || c.tipo == TipoConfig::Arquivo || c.tipo == TipoConfig::Imagem)
                botao = new QPushButton(QStringLiteral("..."), pai);
        }
        }
        campo->setObjectName(QLatin1String(c.coluna));
        // Both vectors grow by one for each setting; botoesEscolha holds null where the field has
        // no button, so the two share their indexes.
        campos.push_back(campo);
        botoesEscolha.push_back(botao);
        if (botao) {
            botao->setObjectName(QStringLiteral("btn") + QLatin1String(c.coluna));
            auto* h = new QHBoxLayout;
            h->addWidget(campo, 1);
            h->addWidget(botao);
            form->addRow(rotulo, h);
            auto* edit = static_cast<QLineEdit*>(campo);
            // The certificate path has its own chooser, which first checks for an A3 certificate.
            // This test must come before the general ones, or its button would open the bitmap
            // chooser.
            if (c.papel == R::CaminhoCertificado)
                connect(botao, &QPushButton::clicked, this, &TfrmConfig::escolherCertificadoA1);
            else if (c.tipo == TipoConfig::Pasta)
                connect(botao, &QPushButton::clicked, this, [this, edit] {
                    // The folder dialog starts at the folder already typed, or at the program's
                    // folder when the field is empty. Cancelling gives an empty path and leaves
                    // the field untouched.
                    const QString p = escolherPasta(edit->text().isEmpty() ? m_pasta : edit->text());
                    if (!p.isEmpty())
                        edit->setText(QDir::toNativeSeparators(p));
                });
            else
                connect(botao, &QPushButton::clicked, this, [this, edit] {
                    const QString a =
                        escolherArquivo(QStringLiteral("Selecione Imagem"), m_pasta,
                                        QStringLiteral("Arquivo Bitmap (*.bmp);;Todos os Arquivos (*.*)"));
                    if (!a.isEmpty())
                        edit->setText(a);
                });
        } else if (c.tipo == TipoConfig::Marca) {
            // A check box carries its caption itself and so takes the whole row, with no label
            // beside it.
            form->addRow(campo);
        } else {
            form->addRow(rotulo, campo);
        }
        // The button for picking an A3 certificate and the module box belong right below the
        // serial number. They are not settings of camposConfig(), so they stay out of campos and
        // are not covered by valores().
        if (c.papel == R::NumeroSerie) {
            auto* a3 = new QPushButton(QStringLiteral("Selecionar Certificado (A3)"), pai);
            a3->setObjectName(QStringLiteral("btnCertificadoA3"));
            form->addRow(QString(), a3);
            connect(a3, &QPushButton::clicked, this, &TfrmConfig::escolherCertificadoA3);
            montarModuloPKCS11(form, pai);
        }
    }
    btnVerificarValidade = new QPushButton(QStringLiteral("Verificar Validade"));
    static_cast<QFormLayout*>(m_paginas[size_t(PaginaConfig::Certificado)]->layout())
        ->addRow(btnVerificarValidade);
    connect(btnVerificarValidade, &QPushButton::clicked, this, &TfrmConfig::btnVerificarValidadeClick);
    // campo() can be used from here on, as the loop has filled campos. The signal is activated,
    // which answers to the user's choice and not to setCurrentIndex, so mostrar() can load stored
    // values without running the rules for a changed type.
    connect(static_cast<QComboBox*>(campo(R::TipoAplicativo)), &QComboBox::activated, this,
            &TfrmConfig::tipoAplicativoEscolhido);
    // The preset is worked out on a copy of the screen's values, and only the three library
    // choices are written back to the widgets.
    connect(static_cast<QComboBox*>(campo(R::TipoCriptografia)), &QComboBox::activated, this, [this] {
        ConfigSistema c = valores();
        aplicarPresetCriptografia(c);
        for (R p : {R::CryptLib, R::HttpLib, R::XmlSign})
            definir(campo(p), c[p]);
    });
}

// The role must belong to an existing field, since the index is not checked; btnSalvarClick tests
// for Nenhum before it calls this.
QWidget* TfrmConfig::campo(PapelConfig papel) const {
    return campos[indiceConfig(papel)];
}

void TfrmConfig::mostrar(const ConfigSistema& c) {
    const auto& cs = camposConfig();
    for (size_t i = 0; i < cs.size(); ++i) {
        // Needs c.valores in the order of camposConfig(), as ler() and valores() give it.
        definir(campos[i], c.valores[i]);
        // For a stored secret the hint shows that a value is kept although the field may be blank.
        // The cast requires a field marked as secret to be built as a line edit, not as a choice
        // or a check box.
        if (cs[i].segredo)
            static_cast<QLineEdit*>(campos[i])->setPlaceholderText(
                c.gravado[i] ? QStringLiteral("(gravada: digite para trocar)") : QString());
    }
}

ConfigSistema TfrmConfig::valores() const {
    // Starting from m_lido keeps what the widgets do not hold, above all the marks of the secrets
    // already stored. btnSalvarClick depends on them to tell a password left blank from one that
    // does not exist.
    ConfigSistema c = m_lido;
    for (size_t i = 0; i < campos.size(); ++i)
        c.valores[i] = valorDe(campos[i]);
    return c;
}

// Shows the fiscal tabs and fields that fit the application type. Outside the fiscal mode it must
// do nothing, or it would bring back tabs that the constructor has hidden.
void TfrmConfig::aplicarPaginas(const PaginasFiscais& p) {
    if (m_modo != Modo::Fiscal)
        return;
    pgcConfig->setTabVisible(AbaNFCe, p.nfce);
    pgcConfig->setTabVisible(AbaCertificado, p.certificado);
    pgcConfig->setTabVisible(AbaSat, p.sat);
    pgcConfig->setTabText(AbaSat, p.legendaSat);
    pgcConfig->setTabVisible(AbaMfe, p.mfe);
    pgcConfig->setTabVisible(AbaNFe, true);
    // The state and the four settings for waiting on a reply appear or vanish together, row and
    // label included. They are found by column name, so renaming one in camposConfig() would leave
    // its field out of this rule.
    for (const char* coluna : {"UF", "AGUARDAR", "TENTATIVAS", "INTERVALO", "TIMEOUT"})
        for (size_t i = 0; i < camposConfig().size(); ++i)
            if (QLatin1String(camposConfig()[i].coluna) == QLatin1String(coluna)) {
                campos[i]->setEnabled(p.ufERetorno);
                mostrarLinha(campos[i], p.ufERetorno);
            }
}

void TfrmConfig::travar(bool travado) {
    // The state can be edited when nothing is locked and the type is "N"; with any other type it
    // stays disabled even if travado is false. The environment depends on travado alone.
    campo(R::Uf)->setEnabled(!travado && valorDe(campo(R::TipoAplicativo)) == QLatin1String("N"));
    campo(R::Ambiente)->setEnabled(!travado);
}

// Applies the rules of a newly chosen type. escolherTipoAplicativo works on a copy of the screen's
// values together with the environment as last read, and the three fields it may set are then
// copied back.
void TfrmConfig::tipoAplicativoEscolhido() {
    ConfigSistema c = valores();
    const EscolhaTipo r = escolherTipoAplicativo(c, c[R::TipoAplicativo], m_lido[R::Ambiente]);
    for (R p : {R::Uf, R::Ambiente, R::CodigoVinculacao})
        definir(campo(p), c[p]);
    // aplicarPaginas also enables or disables the state field, so travar has to follow it to have
    // the last word. Swapped, a locked state could become editable again.
    aplicarPaginas(r.paginas);
    travar(r.travado);
}

// A1 and A3 exclude each other: a file cannot be chosen while a serial number is filled in, and
// escolherCertificadoA3 refuses while a path is. To change the type the user clears the other
// field first.
void TfrmConfig::escolherCertificadoA1() {
    if (!valorDe(campo(R::NumeroSerie)).isEmpty()) {
        Mensagens::informacao(QStringLiteral("Certificado digital tipo A3 já configurado!"));
        return;
    }
    const QString pasta = QDir(m_pasta).filePath(QStringLiteral("Certificado digital"));
    // mkpath creates the folder when needed and leaves an existing one alone, so the dialog has a
    // place to open in.
    QDir().mkpath(pasta);
    const QString arquivo =
        escolherArquivo(QStringLiteral("Certificado tipo A1"), pasta,
                        QStringLiteral("Arquivo PFX (*.pfx);;Arquivo P12 (*.p12);;Todos os arquivos (*.*)"));
    if (!arquivo.isEmpty())
        definir(campo(R::CaminhoCertificado), arquivo);
}

// The PKCS#11 module of the A3 token or card reader: the usual Debian locations found on this computer, or a
// file chosen. Kept in Configuracoes.ini at once; the certificate list reads through it.
void TfrmConfig::montarModuloPKCS11(QFormLayout* form, QWidget* pai) {
    cbModuloPKCS11 = new QComboBox(pai);
    cbModuloPKCS11->setObjectName(QStringLiteral("cbModuloPKCS11"));
    cbModuloPKCS11->setEditable(true);
    // Only modules present on this computer are offered. The box is editable, so another path can
    // be typed, and the configured one is shown below even when it is not in the list.
    for (const char* caminho :
         {"/usr/lib/x86_64-linux-gnu/opensc-pkcs11.so", "/usr/lib/x86_64-linux-gnu/pkcs11/opensc-pkcs11.so",
          "/usr/lib/x86_64-linux-gnu/p11-kit-proxy.so", "/usr/lib/libaetpkss.so", "/usr/lib/libeToken.so",
          "/usr/lib/libeTPkcs11.so"})
        if (QFileInfo::exists(QLatin1String(caminho)))
            cbModuloPKCS11->addItem(QLatin1String(caminho));
    cbModuloPKCS11->setCurrentText(ortaga::Configuracoes::moduloPKCS11());
    auto* procurar = new QPushButton(QStringLiteral("..."), pai);
    procurar->setObjectName(QStringLiteral("btnModuloPKCS11"));
    auto* linha = new QWidget(pai);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(cbModuloPKCS11, 1);
    h->addWidget(procurar);
    form->addRow(QStringLiteral("Módulo PKCS#11 (A3)"), linha);
    connect(procurar, &QPushButton::clicked, this, [this] {
        // With an empty box absolutePath would give the current working folder, which is why the
        // dialog then starts in /usr/lib.
        const QString inicio = QFileInfo(cbModuloPKCS11->currentText()).absolutePath();
        const QString a =
            escolherArquivo(QStringLiteral("Módulo PKCS#11"),
                            cbModuloPKCS11->currentText().isEmpty() ? QStringLiteral("/usr/lib") : inicio,
                            QStringLiteral("Biblioteca (*.so*);;Todos os arquivos (*)"));
        if (!a.isEmpty()) {
            // Setting the text from code does not fire activated, so the chosen file has to be
            // saved explicitly.
            cbModuloPKCS11->setCurrentText(a);
            gravarModuloPKCS11();
        }
    });
    connect(cbModuloPKCS11, &QComboBox::activated, this, [this](int) { gravarModuloPKCS11(); });
}

// Saves the module when it differs from the one configured. The file is written first: if that
// throws, definirModuloPKCS11 is not reached and the running program keeps its present module.
void TfrmConfig::gravarModuloPKCS11() {
    const QString modulo = cbModuloPKCS11->currentText().trimmed();
    if (modulo == ortaga::Configuracoes::moduloPKCS11())
        return;
    try {
        ortaga::Configuracoes::gravarModuloPKCS11(modulo);
        ortaga::fiscal::definirModuloPKCS11(modulo);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

void TfrmConfig::escolherCertificadoA3() {
    gravarModuloPKCS11(); // a module typed in the box is the one read
    if (!valorDe(campo(R::CaminhoCertificado)).isEmpty()) {
        Mensagens::informacao(QStringLiteral("Certificado tipo A1 já configurado!"));
        return;
    }
    try {
        // lerCertificadosA3 takes the place of the real token when it is set, so the window can be
        // used without one.
        const ortaga::fiscal::TListaCertificados lista =
            lerCertificadosA3 ? lerCertificadosA3() : certificadosA3();
        QDialog janela(this);
        janela.setObjectName(QStringLiteral("frmCertificadosA3"));
        janela.setWindowTitle(QStringLiteral("Selecionar Certificado (A3)"));
        auto* lst = new QListWidget;
        lst->setObjectName(QStringLiteral("lstCertificados"));
        for (const ortaga::fiscal::TDadosCertificado& d : lista)
            lst->addItem(QStringLiteral("%1 | %2 | válido até %3 | série %4")
                             .arg(d.RazaoSocial, d.CNPJ, d.DataVenc.toString(QStringLiteral("dd/MM/yyyy")),
                                  d.NumeroSerie));
        // On an empty list this selects nothing and currentRow stays -1. The test after the window
        // closes then makes OK act like Cancel.
        lst->setCurrentRow(0);
        auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
        botoes->button(QDialogButtonBox::Ok)->setDefault(true);
        botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
        auto* v = new QVBoxLayout(&janela);
        v->addWidget(new QLabel(QStringLiteral("Certificados do token:")));
        v->addWidget(lst, 1);
        v->addWidget(botoes);
        connect(botoes, &QDialogButtonBox::accepted, &janela, &QDialog::accept);
        connect(botoes, &QDialogButtonBox::rejected, &janela, &QDialog::reject);
        connect(lst, &QListWidget::itemActivated, &janela, &QDialog::accept);
        janela.resize(760, 320);
        lst->setFocus();
        if (ortaga::forms::executarModal(janela) != QDialog::Accepted || lst->currentRow() < 0)
            return;
        // The list was filled in the order of lista, so the row is also the index of the
        // certificate. A sorted list widget would break that. Only the serial number is kept, and
        // it is saved with the other settings.
        definir(campo(R::NumeroSerie), lista.at(lst->currentRow()).NumeroSerie);
        campo(R::NumeroSerie)->setFocus();
    } catch (const std::exception& e) {
        // Every failure is logged, but one whose message contains "The requested operation" is not
        // shown to the user.
        const QString m = QString::fromUtf8(e.what());
        GravaLog(QStringLiteral("Erro -143: ") + m);
        if (!m.contains(QLatin1String("The requested operation")))
            Mensagens::erro(QStringLiteral("Erro ao selecionar o certificado digital!\r\n") + m +
                            QStringLiteral("\r\nEntre em contato com o suporte técnico."));
    }
}

// Saves the settings before it tests the certificate, because the password is then taken from the
// stored settings by senhaCertificado(). What was typed stays saved even if the screen is
// afterwards left with Esc, and the checks of btnSalvarClick are not made here.
void TfrmConfig::btnVerificarValidadeClick() {
    const ConfigSistema c = valores();
    try {
        m_config->gravar(c, m_pasta);
        // Reading back renews the marks of stored secrets, so a password typed just now gets its
        // hint and the next valores() knows about it.
        m_lido = m_config->ler(m_pasta);
        mostrar(m_lido);
        const QString arquivo = c[R::CaminhoCertificado];
        if (arquivo.isEmpty())
            throw ortaga::Erro(QStringLiteral("Certificado A1 não configurado."));
        const CertificadoLido cert = lerCertificadoA1(arquivo, m_config->senhaCertificado());
        const QString validade = cert.validade.toString(QStringLiteral("dd/MM/yyyy"));
        // The last day still counts as valid: a certificate valid until 10/05 is reported as
        // expired from 11/05 on.
        if (QDate::currentDate() > cert.validade)
            Mensagens::atencao(QStringLiteral("Data de validade do certificado digital já expirou em ") +
                               validade);
        else
            Mensagens::informacao(QStringLiteral("Data de validade do certificado ") + validade);
    } catch (const std::exception& e) {
        Mensagens::erro(QString::fromUtf8(e.what()));
    }
}

// Each check that fails returns with the dialog still open and the typed values in place. The
// dialog closes only after everything has been written.
void TfrmConfig::btnSalvarClick() {
    const ConfigSistema c = valores();
    if (m_modo == Modo::Fiscal) {
        VerificacaoConfig v;
        try {
            QString senha;
            // A blank password field with a stored password means that it was not changed, so the
            // stored one is fetched for the check. If a password was typed, senha stays empty and
            // verificarConfig finds the new one in c.
            if (c[R::SenhaCertificado].isEmpty() && c.segredoGravado(R::SenhaCertificado))
                senha = m_config->senhaCertificado();
            v = verificarConfig(c, m_empresa.uf, m_empresa.cnpj, senha, QDate::currentDate());
        } catch (const std::exception& e) {
            Mensagens::erro(QString::fromUtf8(e.what()));
            return;
        }
        using N = VerificacaoConfig::Nivel;
        // The first two levels stop the saving and differ just in the kind of message. Confirmar
        // lets the user go on, and Gravar passes without a question.
        switch (v.nivel) {
        case N::Informacao:
        case N::Atencao:
            v.nivel == N::Informacao ? Mensagens::informacao(v.mensagem) : Mensagens::atencao(v.mensagem);
            // Not every message concerns a field, and campo() has no entry to give for Nenhum.
            if (v.foco != R::Nenhum)
                campo(v.foco)->setFocus();
            return;
        case N::Confirmar:
            if (!Mensagens::confirmacao(v.mensagem))
                return;
            break;
        case N::Gravar:
            break;
        }
    }
    const ConfigAplicativoWeb aplicativo = aplicativoEditado();
    // The sales app is checked and written in this mode only, since its page is hidden in the
    // fiscal one.
    if (m_modo == Modo::Sistema) {
        if (const QString m = verificarConfigAplicativo(aplicativo); !m.isEmpty()) {
            Mensagens::atencao(m);
            pgcConfig->setCurrentIndex(AbaAplicativo);
            // The cursor goes to the first empty field in the order of the form. If none is empty,
            // only the tab is changed.
            for (QLineEdit* e : {edtServidorApp, edtDatabaseApp, edtUsuarioApp, edtSenhaApp})
                if (e->text().trimmed().isEmpty()) {
                    e->setFocus();
                    break;
                }
            return;
        }
    }
    try {
        // The label and the sales app are passed as a callback, so gravar decides when they are
        // written in relation to the settings, and an error of theirs that leaves gravar is
        // reported like one of its own.
        m_config->gravar(c, m_pasta, [this, &aplicativo] {
            // m_etiqueta is set while a label is open for editing, so saving the screen also saves
            // a label whose own Gravar was not pressed, even with another tab in front.
            if (m_etiqueta)
                m_etiquetas->gravar(etiquetaEditada(), camposEditados());
            if (m_modo == Modo::Sistema)
                m_config->gravarAplicativo(aplicativo);
        });
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -145: ") + QString::fromUtf8(e.what()));
        Mensagens::erro(QStringLiteral("Não foi possível gravar as configurações!\r\n") +
                        QString::fromUtf8(e.what()));
        return;
    }
    Mensagens::informacao(
        QStringLiteral("Dados gravados com sucesso!\r\nAguarde o Quibo PDV ser reiniciado para "
                       "efetivar as configurações"));
    accept();
    // The restart is optional and comes last, after the message has been read and the dialog has
    // been accepted.
    if (reiniciar)
        reiniciar();
}

void TfrmConfig::btnSairClick() {
    // With a label open on its own tab, leaving means giving up that label and returning to the
    // list. From another tab the same key asks to leave the whole screen.
    if (pgcConfig->currentIndex() == AbaEtiquetas && editandoEtiqueta()) {
        if (Mensagens::confirmacao(QStringLiteral("Tem certeza que deseja cancelar a operação?"))) {
            // Must be cleared, or a later F10 would still take the abandoned label as open and
            // save it.
            m_etiqueta.reset();
            voltarParaLista();
        }
        return;
    }
    if (Mensagens::confirmacao(QStringLiteral("Tem certeza de que deseja sair da tela?")))
        reject();
}

void TfrmConfig::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F10:
        return btnSalvarClick();
    // Taken here because QDialog's own handling of Esc rejects at once, without the question.
    case Qt::Key_Escape:
        return btnSairClick();
    default:
        QDialog::keyPressEvent(e);
    }
}

// ---- Web sales app page

void TfrmConfig::montarAplicativo() {
    auto* pagina = new QWidget;
    auto* form = new QFormLayout(pagina);
    const auto edit = [pagina](const char* nome, int tamanho) {
        auto* e = new QLineEdit(pagina);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(tamanho);
        return e;
    };
    // The scrambled database and user take 2 + 2n characters of their 100.
    edtServidorApp = edit("edtServidorApp", 100);
    edtServidorApp->setPlaceholderText(QStringLiteral("endereço ou endereço:porta"));
    // With 49 characters the scrambled text takes 2 + 98 = 100; a 50th would need 102 and no
    // longer fit the column.
    edtDatabaseApp = edit("edtDatabaseApp", 49);
    edtUsuarioApp = edit("edtUsuarioApp", 49);
    edtSenhaApp = edit("edtSenhaApp", 100);
    edtSenhaApp->setEchoMode(QLineEdit::Password);
    btnTestarApp = new QPushButton(QStringLiteral("Testar conexão"), pagina);
    btnTestarApp->setObjectName(QStringLiteral("btnTestarApp"));
    form->addRow(QStringLiteral("Servidor"), edtServidorApp);
    form->addRow(QStringLiteral("Banco de dados"), edtDatabaseApp);
    form->addRow(QStringLiteral("Usuário"), edtUsuarioApp);
    form->addRow(QStringLiteral("Senha"), edtSenhaApp);
    form->addRow(QString(), btnTestarApp);
    pgcConfig->addTab(pagina, QStringLiteral("Aplicativo de Vendas"));
    connect(btnTestarApp, &QPushButton::clicked, this, &TfrmConfig::btnTestarAppClick);
}

ConfigAplicativoWeb TfrmConfig::aplicativoEditado() const {
    // The values are given by position, so they must follow the order of the members of
    // ConfigAplicativoWeb. The password is not trimmed, as a space can be part of it, and
    // senhaGravada goes along to tell a blank field from a missing password.
    return {edtServidorApp->text().trimmed(), edtDatabaseApp->text().trimmed(),
            edtUsuarioApp->text().trimmed(), edtSenhaApp->text(), m_aplicativo.senhaGravada};
}

// Tests what is on the screen, without saving it. The log gets the server and the technical
// detail, while the user sees the short message.
void TfrmConfig::btnTestarAppClick() {
    const ConfigAplicativoWeb c = aplicativoEditado();
    try {
        m_config->testarAplicativo(c);
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Aplicativo de vendas %1: %2 - %3")
                     .arg(c.servidor, ortaga::mensagemDe(e), ortaga::detalheTecnico(e)));
        Mensagens::erro(QStringLiteral("Não foi possível conectar ao servidor do aplicativo de vendas!\r\n") +
                        ortaga::mensagemDe(e));
        return;
    }
    Mensagens::informacao(
        QStringLiteral("Conexão com o servidor do aplicativo de vendas realizada com sucesso!"));
}

// ---- Labels page

void TfrmConfig::montarEtiquetas() {
    auto* pagina = pgcConfig->widget(AbaEtiquetas);
    // Two pages share the tab: the list is added first as index 0 and the editor as index 1.
    // editandoEtiqueta() and the calls to setCurrentIndex rely on these numbers.
    stkEtiquetas = new QStackedWidget(pagina);
    (new QVBoxLayout(pagina))->addWidget(stkEtiquetas);

    auto* lista = new QWidget;
    gridEtiquetas = new QTableWidget(0, 2, lista);
    gridEtiquetas->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição")});
    gridEtiquetas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridEtiquetas->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridEtiquetas->horizontalHeader()->setStretchLastSection(true);
    btnNovaEtiqueta = new QPushButton(QStringLiteral("Novo"), lista);
    btnAlterarEtiqueta = new QPushButton(QStringLiteral("Alterar"), lista);
    {
        auto* v = new QVBoxLayout(lista);
        v->addWidget(gridEtiquetas, 1);
        auto* h = new QHBoxLayout;
        h->addStretch();
        h->addWidget(btnNovaEtiqueta);
        h->addWidget(btnAlterarEtiqueta);
        v->addLayout(h);
    }
    stkEtiquetas->addWidget(lista);

    auto* edicao = new QWidget;
    auto decimal = [edicao] {
        auto* s = new QDoubleSpinBox(edicao);
        s->setRange(0, 9999);
        s->setDecimals(2);
        return s;
    };
    edtEtqDescricao = new QLineEdit(edicao);
    edtEtqDescricao->setMaxLength(50);
    edtEtqLargura = decimal();
    edtEtqAltura = decimal();
    edtEtqEsquerda = decimal();
    edtEtqTopo = decimal();
    edtEtqColunas = new QSpinBox(edicao);
    edtEtqColunas->setRange(0, 999);
    edtEtqBarraAltura = decimal();
    edtEtqBarraLargura = decimal();
    edtEtqBarraFina = decimal();
    cbEtqPorta = new QComboBox(edicao);
    cbEtqPorta->setEditable(true);
    QStringList portas{QStringLiteral("LPT1"),
                       QStringLiteral("LPT2"),
                       QStringLiteral("COM1"),
                       QStringLiteral("COM2"),
                       QStringLiteral("COM3"),
                       QStringLiteral("\\\\localhost\\ZEBRA"),
                       QStringLiteral("\\\\127.0.0.1\\ARGOX"),
                       QStringLiteral("Digite a porta")};
    // Ports found on the computer are added after the fixed ones, without repeating those already
    // listed.
    for (const QString& p : ortaga::etiqueta::portasDisponiveis())
        if (!portas.contains(p))
            portas << p;
    cbEtqPorta->addItems(portas);
    // The user reads the printer's language, resolution and back-feed; the template keeps their names.
    const auto escolhas = [edicao](const QStringList& nomes) {
        // The text is for the user and the item data is the stored name, which is what escolher()
        // looks for and etiquetaEditada() reads back.
        auto* c = new QComboBox(edicao);
        for (const QString& n : nomes)
            c->addItem(ortaga::etiqueta::textoEscolha(n), n);
        return c;
    };
    cbEtqModelo = escolhas(ortaga::etiqueta::nomesModelos());
    cbEtqDpi = escolhas(ortaga::etiqueta::nomesDpi());
    cbEtqBackFeed = escolhas(ortaga::etiqueta::nomesBackFeed());
    gridCampos = new QTableWidget(0, 5, edicao);
    gridCampos->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Coluna"),
                                           QStringLiteral("Linha"), QStringLiteral("Fonte"),
                                           QStringLiteral("Caracteres")});
    gridCampos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    btnAdicionarCampo = new QPushButton(QStringLiteral("Adicionar"), edicao);
    btnExcluirCampo = new QPushButton(QStringLiteral("Excluir"), edicao);
    btnCancelarCampo = new QPushButton(QStringLiteral("Cancelar"), edicao);
    btnGravarEtiqueta = new QPushButton(QStringLiteral("Gravar"), edicao);
    btnVisualizar = new QPushButton(QStringLiteral("Visualizar"), edicao);
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), edicao);
    preview = new PreviewEtiqueta(edicao);
    preview->setMinimumSize(420, 160);
    {
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Descrição"), edtEtqDescricao);
        auto* medidas = new QGridLayout;
        const std::pair<const char*, QWidget*> itens[] = {{"Largura", edtEtqLargura},
                                                          {"Altura", edtEtqAltura},
                                                          {"Esquerda", edtEtqEsquerda},
                                                          {"Topo", edtEtqTopo},
                                                          {"Colunas", edtEtqColunas},
                                                          {"Barra Altura", edtEtqBarraAltura},
                                                          {"Barra Largura", edtEtqBarraLargura},
                                                          {"Barra Fina", edtEtqBarraFina},
                                                          {"Porta", cbEtqPorta},
                                                          {"Modelo", cbEtqModelo},
                                                          {"DPI Impressão", cbEtqDpi},
                                                          {"BackFeed", cbEtqBackFeed}};
        // Four pairs to a row, each taking two columns, one for the caption and one for the field.
        // Item 5, Barra Altura, goes to row 1, with its caption in column 2 and its field in
        // column 3.
        for (int i = 0; i < static_cast<int>(std::size(itens)); ++i) {
            medidas->addWidget(new QLabel(QString::fromUtf8(itens[i].first)), i / 4, (i % 4) * 2);
            medidas->addWidget(itens[i].second, i / 4, (i % 4) * 2 + 1);
        }
        auto* botoes = new QHBoxLayout;
        for (QPushButton* b : {btnAdicionarCampo, btnExcluirCampo, btnCancelarCampo, btnGravarEtiqueta,
                               btnVisualizar, btnImprimir})
            botoes->addWidget(b);
        auto* v = new QVBoxLayout(edicao);
        v->addLayout(form);
        v->addLayout(medidas);
        v->addWidget(new QLabel(QStringLiteral("Campos")));
        v->addWidget(gridCampos, 1);
        v->addLayout(botoes);
        v->addWidget(preview, 1);
    }
    stkEtiquetas->addWidget(edicao);

    connect(btnNovaEtiqueta, &QPushButton::clicked, this, &TfrmConfig::btnNovaEtiquetaClick);
    connect(btnAlterarEtiqueta, &QPushButton::clicked, this, &TfrmConfig::btnAlterarEtiquetaClick);
    connect(gridEtiquetas, &QTableWidget::cellDoubleClicked, this, &TfrmConfig::btnAlterarEtiquetaClick);
    connect(btnAdicionarCampo, &QPushButton::clicked, this, &TfrmConfig::btnAdicionarCampoClick);
    connect(btnExcluirCampo, &QPushButton::clicked, this, &TfrmConfig::btnExcluirCampoClick);
    connect(btnCancelarCampo, &QPushButton::clicked, this, &TfrmConfig::btnCancelarCampoClick);
    connect(btnGravarEtiqueta, &QPushButton::clicked, this, &TfrmConfig::btnGravarEtiquetaClick);
    connect(btnVisualizar, &QPushButton::clicked, this, &TfrmConfig::btnVisualizarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmConfig::btnImprimirClick);
}

bool TfrmConfig::editandoEtiqueta() const {
    return stkEtiquetas->currentIndex() == 1;
}

// Fills the list again and leaves the editor. If the labels cannot be read, the error is logged
// and an empty list is shown, so the other tabs can still be used.
void TfrmConfig::abrirListaEtiquetas() {
    std::vector<Etiqueta> lista;
    try {
        lista = m_etiquetas->lista();
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("Erro -146: ") + e.mensagem());
    }
    gridEtiquetas->setRowCount(static_cast<int>(lista.size()));
    for (int i = 0; i < static_cast<int>(lista.size()); ++i) {
        gridEtiquetas->setItem(i, 0, new QTableWidgetItem(QString::number(lista[i].codigo)));
        gridEtiquetas->setItem(i, 1, new QTableWidgetItem(lista[i].descricao));
    }
    if (!lista.empty())
        gridEtiquetas->setCurrentCell(0, 0);
    stkEtiquetas->setCurrentIndex(0);
    // These are the starting choices of a new label: mostrarEtiqueta does not touch the printer
    // settings when the label is new.
    escolher(cbEtqDpi, QStringLiteral("dpi203"));
    escolher(cbEtqModelo, QStringLiteral("etqPpla"));
    cbEtqPorta->setCurrentIndex(0);
}

// Adds one row to the grid and its code to m_codigosCampos. The two must keep the same length and
// order, so whatever removes a row has to erase the code at that position too.
void TfrmConfig::adicionarLinhaCampo(const CampoEtiqueta& c) {
    const int r = gridCampos->rowCount();
    gridCampos->insertRow(r);
    auto* cb = new QComboBox;
    cb->addItems(camposEtiquetaDisponiveis());
    // A description that is not available gives -1 and leaves the box blank.
    cb->setCurrentIndex(camposEtiquetaDisponiveis().indexOf(c.descricao));
    gridCampos->setCellWidget(r, 0, cb);
    // Same order as the headings of columns 1 to 4, which camposEditados reads back. The boxes
    // hold 0 to 9999, so a stored value outside that range is brought to the nearest limit.
    const int valores[] = {c.coluna, c.linha, c.fontes, c.caracteres};
    for (int i = 0; i < 4; ++i) {
        auto* s = new QSpinBox;
        s->setRange(0, 9999);
        s->setValue(valores[i]);
        gridCampos->setCellWidget(r, i + 1, s);
    }
    m_codigosCampos.push_back(c.codigo);
}

void TfrmConfig::mostrarEtiqueta(const Etiqueta& e, const std::vector<CampoEtiqueta>& camposEtiqueta) {
    // From here on the label counts as open, and saving the whole screen includes it.
    m_etiqueta = e;
    edtEtqDescricao->setText(e.descricao);
    edtEtqLargura->setValue(e.largura);
    edtEtqAltura->setValue(e.altura);
    edtEtqEsquerda->setValue(e.esquerda);
    edtEtqTopo->setValue(e.topo);
    edtEtqColunas->setValue(e.colunas);
    edtEtqBarraAltura->setValue(e.barraAltura);
    edtEtqBarraLargura->setValue(e.barraLargura);
    edtEtqBarraFina->setValue(e.barraFina);
    // A new label has no printer settings of its own yet, so the port, model and resolution chosen
    // by abrirListaEtiquetas stay.
    if (!e.nova) {
        cbEtqPorta->setCurrentText(e.porta);
        escolher(cbEtqModelo, e.modelo);
        escolher(cbEtqDpi, e.dpi);
        escolher(cbEtqBackFeed, e.backfeed);
    }
    // Rows and codes are cleared together before the fields of this label are added; what was left
    // from the label opened before would otherwise be saved with it.
    gridCampos->setRowCount(0);
    m_codigosCampos.clear();
    for (const CampoEtiqueta& c : camposEtiqueta)
        adicionarLinhaCampo(c);
    // The old drawing belongs to another label, and a new one appears when Visualizar is pressed.
    preview->paineis.clear();
    preview->update();
    stkEtiquetas->setCurrentIndex(1);
}

Etiqueta TfrmConfig::etiquetaEditada() const {
    // Starts from the label as opened, so what has no widget here, such as its code and whether it
    // is new, goes through unchanged to the saving.
    Etiqueta e = m_etiqueta.value_or(Etiqueta{});
    e.descricao = edtEtqDescricao->text().trimmed();
    e.largura = edtEtqLargura->value();
    e.altura = edtEtqAltura->value();
    e.esquerda = edtEtqEsquerda->value();
    e.topo = edtEtqTopo->value();
    e.colunas = edtEtqColunas->value();
    e.barraAltura = edtEtqBarraAltura->value();
    e.barraLargura = edtEtqBarraLargura->value();
    e.barraFina = edtEtqBarraFina->value();
    e.porta = cbEtqPorta->currentText().trimmed();
    // The item data, not the visible text: the template keeps the name. The port is free text and
    // so is read as typed.
    e.modelo = cbEtqModelo->currentData().toString();
    e.dpi = cbEtqDpi->currentData().toString();
    e.backfeed = cbEtqBackFeed->currentData().toString();
    return e;
}

// Rebuilds the fields from the grid in row order, each with the code it was loaded with. The casts
// expect the widgets that adicionarLinhaCampo puts in: a combo box in column 0 and spin boxes in 1
// to 4.
std::vector<CampoEtiqueta> TfrmConfig::camposEditados() const {
    std::vector<CampoEtiqueta> r;
    for (int i = 0; i < gridCampos->rowCount(); ++i) {
        auto valor = [&](int col) { return static_cast<QSpinBox*>(gridCampos->cellWidget(i, col))->value(); };
        r.push_back({m_codigosCampos[static_cast<size_t>(i)],
                     static_cast<QComboBox*>(gridCampos->cellWidget(i, 0))->currentText(), valor(1), valor(2),
                     valor(3), valor(4)});
    }
    return r;
}

void TfrmConfig::btnNovaEtiquetaClick() {
    try {
        mostrarEtiqueta(m_etiquetas->nova(), {});
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}

void TfrmConfig::btnAlterarEtiquetaClick() {
    const int r = gridEtiquetas->currentRow();
    if (r < 0)
        return;
    // The code is taken from the first column of the list, so that column must go on showing the
    // plain number.
    const int codigo = gridEtiquetas->item(r, 0)->text().toInt();
    try {
        // If no label comes back for this code, for example because it was deleted meanwhile,
        // nothing opens and the list stays.
        if (const auto e = m_etiquetas->ler(codigo)) {
            mostrarEtiqueta(*e, m_etiquetas->campos(codigo));
            btnSair->setText(QStringLiteral("Esc | Cancelar"));
        }
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}

void TfrmConfig::btnAdicionarCampoClick() {
    if (!editandoEtiqueta() || gridCampos->rowCount() >= MaximoCamposEtiqueta)
        return; // a sixth field is refused without a message
    adicionarLinhaCampo({});
    gridCampos->setCurrentCell(gridCampos->rowCount() - 1, 0);
    gridCampos->setFocus();
}

void TfrmConfig::btnExcluirCampoClick() {
    if (gridCampos->rowCount() == 0)
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Deseja excluir o campo?")))
        return;
    // currentRow is -1 when no cell is current; the first row is then removed, and the erase below
    // does not get a position before the start of the vector.
    const int r = std::max(0, gridCampos->currentRow());
    gridCampos->removeRow(r);
    m_codigosCampos.erase(m_codigosCampos.begin() + r);
}

// Undoes the changes to one row only. The rest of the label keeps what was typed.
void TfrmConfig::btnCancelarCampoClick() {
    const int r = gridCampos->currentRow();
    if (r < 0 || !m_etiqueta)
        return;
    const int codigo = m_codigosCampos[static_cast<size_t>(r)];
    // Code 0 marks a field that is not stored yet, so there is nothing to go back to and the row
    // itself is removed, along with its code.
    if (codigo == 0) {
        gridCampos->removeRow(r);
        m_codigosCampos.erase(m_codigosCampos.begin() + r);
        return;
    }
    // The stored fields are read again and the one with the same code is put back in the row. If
    // it is no longer there, the row stays as edited.
    for (const CampoEtiqueta& c : m_etiquetas->campos(m_etiqueta->codigo))
        if (c.codigo == codigo) {
            static_cast<QComboBox*>(gridCampos->cellWidget(r, 0))->setCurrentText(c.descricao);
            const int valores[] = {c.coluna, c.linha, c.fontes, c.caracteres};
            for (int i = 0; i < 4; ++i)
                static_cast<QSpinBox*>(gridCampos->cellWidget(r, i + 1))->setValue(valores[i]);
        }
}

void TfrmConfig::btnGravarEtiquetaClick() {
    try {
        m_etiquetas->gravar(etiquetaEditada(), camposEditados());
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -147: ") + QString::fromUtf8(e.what()));
        Mensagens::erro(QStringLiteral("Não foi possível gravar a etiqueta!\r\n") +
                        QString::fromUtf8(e.what()));
        // After a failure the editor stays open with the typed values, so the user can correct
        // them and try again.
        return;
    }
    // The label is closed before the list is shown; otherwise F10 would save it a second time.
    m_etiqueta.reset();
    voltarParaLista();
}

// Shared by saving and cancelling. Reading the list again makes a new label or a changed
// description appear.
void TfrmConfig::voltarParaLista() {
    btnSair->setText(QStringLiteral("Esc | Sair"));
    abrirListaEtiquetas();
}

void TfrmConfig::btnVisualizarClick() {
    // Built from the values on the screen, so a change can be seen before it is saved. The drawing
    // does not follow later edits until the button is pressed again.
    preview->paineis = montarPreview(etiquetaEditada(), camposEditados());
    preview->update();
}

void TfrmConfig::btnImprimirClick() {
    // Without a function to ask with, one copy is printed.
    const QString copias = pedirCopias ? pedirCopias() : QStringLiteral("1");
    try {
        imprimirTeste(impressora, etiquetaEditada(), camposEditados(), copias);
    } catch (const std::exception& e) {
        // A failure may come in the middle of the job, so the printer is deactivated before the
        // message, which waits for the user.
        impressora.Desativar();
        Mensagens::erro(QString::fromUtf8(e.what()));
    }
}
