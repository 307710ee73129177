/*
 * Builds the scale export dialog and turns the catalogue's scale products into load files for the
 * chosen model. The constructor lays out the widgets and installs two replaceable functions, hoje
 * and escolherPasta, which the handlers call later. btnGravarClick asks the catalogue service for
 * the products, copies them into TOrtaCargaBalItem records priced for the day, and hands the batch
 * to TOrtaCargaBal with the typed folder. Progress comes back through a callback that moves the
 * label and the bar, and a std::exception from any of these steps ends as a log line and a
 * message.
 */
#include "uBalanca.h"

#include "CargaBalanca.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "OrtaCargaBal.h"
#include "ServicoCatalogo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::balanca;

TfrmBalanca::TfrmBalanca(ortaga::Contexto& contexto, QWidget* parent, const ortaga::forms::Abertura& abertura)
    : TfrmDefault(contexto, parent) {
    setObjectName(QStringLiteral("frmBalanca"));
    setWindowTitle(QStringLiteral("Exporta Balança"));
    Habilitacoes(abertura.comando);
    confirmacaoSaida = QStringLiteral("Tem certeza de que deseja sair da tela?");
    hoje = [] { return QDate::currentDate(); };
    escolherPasta = [](QWidget* pai) {
        return QFileDialog::getExistingDirectory(
            pai, QStringLiteral("Selecione o diretório onde serão gerados os arquivos:"));
    };

    auto* raiz = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cbModelo = new QComboBox(this);
    cbModelo->setObjectName(QStringLiteral("cbModelo"));
    // The order of these names matters: btnGravarClick casts the selected index straight to
    // TModelo, so index 0 must be the model with enum value 0 and so on. Sorting or filtering the
    // box would export for the wrong scale.
    cbModelo->addItems(TOrtaCargaBal::nomesModelos());
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbTipo->addItems({QStringLiteral("Quantidade"), QStringLiteral("Preço Total")});
    cbTipo->setCurrentIndex(1);
    edtDiretorio = new QLineEdit(this);
    edtDiretorio->setObjectName(QStringLiteral("edtDiretorio"));
    btnDiretorio = new QPushButton(QStringLiteral("..."), this);
    btnDiretorio->setObjectName(QStringLiteral("btnDiretorio"));
    btnDiretorio->setToolTip(QStringLiteral("Diretório onde serão gerados os arquivos"));
    // An auto-default button in a Qt dialog reacts to Enter; with this off, Enter in the folder
    // box does not open the folder dialog.
    btnDiretorio->setAutoDefault(false);
    auto* pasta = new QHBoxLayout;
    pasta->addWidget(edtDiretorio, 1);
    pasta->addWidget(btnDiretorio);
    form->addRow(QStringLiteral("Modelo"), cbModelo);
    form->addRow(QStringLiteral("Tipo"), cbTipo);
    form->addRow(QStringLiteral("Diretório onde serão gerados os arquivos"), pasta);
    raiz->addLayout(form);
    lblMensagem = new QLabel(QStringLiteral("Mensagem"), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    raiz->addWidget(lblMensagem);
    raiz->addWidget(ProgressBar1);
    auto* botoes = new QHBoxLayout;
    btnGravar = new QPushButton(QStringLiteral("F5  | Gerar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    for (QPushButton* b : {btnGravar, btnSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);

    // escolherPasta is looked up at click time, so a function assigned after construction is the
    // one that runs.
    connect(btnDiretorio, &QPushButton::clicked, this, [this] {
        const QString p = escolherPasta(this);
        if (!p.isEmpty())
            edtDiretorio->setText(p);
    });
    connect(btnGravar, &QPushButton::clicked, this, &TfrmBalanca::btnGravarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmBalanca::fecharSemPerguntar);
    teclaBotao(Qt::Key_F5, btnGravar);
}

bool TfrmBalanca::btnGravarClick() {
    Mensagens::informacao(QStringLiteral("AVISO! Somente serão exportados os produtos com prefixo balança "
                                         "preenchido"));
    try {
        const auto& catalogo = contexto().servico<ortaga::catalogo::ServicoCatalogo>();
        const auto produtos = catalogo.produtosBalanca();
        const auto tipo = catalogo.tipoBalanca();
        TOrtaCargaBal carga;
        carga.Modelo = static_cast<TModelo>(cbModelo->currentIndex());
        carga.Produtos.clear();
        if (produtos.empty()) {
            Mensagens::informacao(QStringLiteral("Não foram encontrados produtos para exportação do arquivo "
                                                 "balança!"));
            return false;
        }
        // The day is taken once before the loop, so a run that crosses midnight still prices the
        // whole batch for the same date.
        const QDate dia = hoje();
        for (const auto& p : produtos) {
            TOrtaCargaBalItem i;
            i.ModeloEtiqueta = 1;
            if (tipo == 1)
                i.Tipo = TTipoVenda::tpvPeso;
            else if (tipo == 2)
                i.Tipo = TTipoVenda::tpvUnidade;
            else if (tipo == 3)
                i.Tipo = TTipoVenda::tpvEAN13;
            i.Setor = {1, QString()};
            i.Codigo = p.codigo;
            i.Descricao = p.descricao;
            i.ValorVenda = ortaga::catalogo::precoBalanca(p, dia);
            i.TipoValidade = TTipoValidade::tpvDias;
            i.Validade = p.diasValidade;
            carga.Produtos.push_back(i);
        }
        carga.Progresso = [this](const QString& mensagem, int passo, int passos) {
            lblMensagem->setText(mensagem);
            // A QProgressBar with minimum and maximum both 0 becomes a busy indicator, so passos =
            // 0 is raised to 1. The maximum goes first because setValue ignores a value outside
            // the current range: step 15 of 20 would be lost while the maximum was still 10.
            ProgressBar1->setMaximum(std::max(1, passos));
            ProgressBar1->setValue(passo);
            // The export is still running inside btnGravarClick here, so the label and the bar
            // repaint only if pending events are processed by hand.
            QCoreApplication::processEvents();
        };
        carga.GerarArquivos(edtDiretorio->text());
    } catch (const std::exception& e) {
        // An ortaga::Erro brings its own QString message; other exceptions offer just what(), read
        // as UTF-8. The try block covers the catalogue queries, the pricing and the writing, so a
        // failure in any of them returns false.
        const auto* erro = dynamic_cast<const ortaga::Erro*>(&e);
        const QString texto = erro ? erro->mensagem() : QString::fromUtf8(e.what());
        GravaLog(QStringLiteral("Erro -163: ") + texto);
        Mensagens::erro(QStringLiteral("Erro ao exportar produtos para arquivo da balança!\n") + texto +
                        QStringLiteral("\nEntre em contato com o suporte técnico."));
        return false;
    }
    Mensagens::informacao(QStringLiteral("Arquivo gerado com sucesso!"));
    return true;
}
