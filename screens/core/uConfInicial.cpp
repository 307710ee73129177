#include "uConfInicial.h"

#include "GravaLog.h"
#include "Mensagens.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

using ortaga::Mensagens;

TFrmConfInicial::TFrmConfInicial(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmConfInicial"));
    setWindowTitle(QStringLiteral("Primeiros passos"));
    escolherArquivo = [this](const QString& pasta) {
        QFileDialog d(this, QStringLiteral("Localizar"), pasta, QStringLiteral("Arquivo de Backup (*.fbk)"));
        d.setDefaultSuffix(QStringLiteral("fbk"));
        d.setFileMode(QFileDialog::ExistingFile);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first()
                                                                             : QString();
    };

    paginas = new QStackedWidget(this);
    auto* boasVindas = new QWidget;
    auto* bl = new QVBoxLayout(boasVindas);
    auto* titulo = new QLabel(QStringLiteral("Bem-vindo ao Sistema Ortaga Pelquo Quibo"));
    titulo->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold"));
    bl->addWidget(titulo);
    bl->addWidget(new QLabel(QStringLiteral("Faremos agora a configuração inicial do sistema")));
    bl->addStretch();
    btnAvancar = new QPushButton(QStringLiteral("Avançar"));
    btnAvancar->setObjectName(QStringLiteral("btnAvancar"));
    bl->addWidget(btnAvancar, 0, Qt::AlignRight);
    paginas->addWidget(boasVindas);

    auto* escolha = new QWidget;
    auto* el = new QVBoxLayout(escolha);
    el->addWidget(new QLabel(QStringLiteral(
        "Verificamos que é seu primeiro acesso\r\n\r\nSelecione abaixo como deseja configurar o sistema")));
    auto* grupo = new QGroupBox(escolha);
    RgConfiguracao = new QButtonGroup(this);
    auto* gl = new QVBoxLayout(grupo);
    const QStringList opcoes{
        QStringLiteral("Cadastrar sua empresa e começar a utilizar o sistema"),
        QStringLiteral("Configurar para utilizar uma base de dados já existente em rede"),
        QStringLiteral("Restaurar os dados de um backup")};
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* r = new QRadioButton(opcoes[i], grupo);
        r->setObjectName(QStringLiteral("RgConfiguracao%1").arg(i));
        RgConfiguracao->addButton(r, i);
        gl->addWidget(r);
    }
    RgConfiguracao->button(0)->setChecked(true);
    el->addWidget(grupo);

    // No choice is made for the user: both decide what the fiscal receipts of every sale look like.
    auto* fiscal = new QGroupBox(QStringLiteral("Dados fiscais da empresa"), escolha);
    auto* fl = new QFormLayout(fiscal);
    cbTipoAplicativo = new QComboBox(fiscal);
    cbTipoAplicativo->setObjectName(QStringLiteral("cbTipoAplicativo"));
    cbTipoAplicativo->addItem(QStringLiteral("NFC-e"), QStringLiteral("N"));
    cbTipoAplicativo->addItem(QStringLiteral("SAT"), QStringLiteral("S"));
    cbTipoAplicativo->addItem(QStringLiteral("MF-e"), QStringLiteral("M"));
    cbTipoAplicativo->setCurrentIndex(-1);
    cbTipoAplicativo->setPlaceholderText(QStringLiteral("Selecione"));
    cbRegime = new QComboBox(fiscal);
    cbRegime->setObjectName(QStringLiteral("cbRegime"));
    cbRegime->addItem(QStringLiteral("1 - Simples Nacional"), 1);
    cbRegime->addItem(QStringLiteral("2 - Simples Nacional - excesso de sublimite de receita bruta"), 2);
    cbRegime->addItem(QStringLiteral("3 - Regime Normal"), 3);
    cbRegime->addItem(QStringLiteral("4 - Simples Nacional - Microempreendedor Individual (MEI)"), 4);
    cbRegime->setCurrentIndex(-1);
    cbRegime->setPlaceholderText(QStringLiteral("Selecione"));
    ckCaixaRapido =
        new QCheckBox(QStringLiteral("Caixa rápido (cada código lido entra com quantidade 1)"), fiscal);
    ckCaixaRapido->setObjectName(QStringLiteral("ckCaixaRapido"));
    ckCaixaRapido->setChecked(true);
    edtSerieNFCe = new QSpinBox(fiscal);
    edtSerieNFCe->setObjectName(QStringLiteral("edtSerieNFCe"));
    edtSerieNFCe->setRange(1, 999);
    edtSerieNFCe->setValue(1);
    fl->addRow(QStringLiteral("Documento fiscal de venda:"), cbTipoAplicativo);
    fl->addRow(QStringLiteral("Regime tributário (CRT):"), cbRegime);
    fl->addRow(QStringLiteral("Série da NFC-e deste terminal:"), edtSerieNFCe);
    fl->addRow(QString(), ckCaixaRapido);
    // A SAT or MF-e shop issues no NFC-e: the series is not asked.
    const auto aoEscolherTipo = [this, fl] {
        const bool nfce = tipoAplicativo() != QLatin1String("S") && tipoAplicativo() != QLatin1String("M");
        edtSerieNFCe->setEnabled(nfce);
        fl->setRowVisible(edtSerieNFCe, nfce);
    };
    connect(cbTipoAplicativo, &QComboBox::currentIndexChanged, this, aoEscolherTipo);
    connect(RgConfiguracao, &QButtonGroup::idToggled, this, [fiscal](int id, bool marcado) {
        if (id == 0)
            fiscal->setEnabled(marcado);
    });
    el->addWidget(fiscal);
    btnConcluir = new QPushButton(QStringLiteral("&Concluir"));
    btnConcluir->setObjectName(QStringLiteral("btnConcluir"));
    el->addWidget(btnConcluir, 0, Qt::AlignRight);
    paginas->addWidget(escolha);

    auto* l = new QVBoxLayout(this);
    l->addWidget(paginas);
    connect(btnAvancar, &QPushButton::clicked, this, &TFrmConfInicial::btnAvancarClick);
    connect(btnConcluir, &QPushButton::clicked, this, &TFrmConfInicial::btnConcluirClick);
}

void TFrmConfInicial::btnAvancarClick() {
    paginas->setCurrentIndex(1);
    RgConfiguracao->checkedButton()->setFocus();
}

QString TFrmConfInicial::tipoAplicativo() const {
    return cbTipoAplicativo->currentIndex() < 0 ? QString() : cbTipoAplicativo->currentData().toString();
}

int TFrmConfInicial::crt() const {
    return cbRegime->currentIndex() < 0 ? 0 : cbRegime->currentData().toInt();
}

EscolhasIniciais TFrmConfInicial::escolhas() const {
    return {tipoAplicativo(), crt(), ckCaixaRapido->isChecked(), edtSerieNFCe->value()};
}

void TFrmConfInicial::btnConcluirClick() {
    const int escolha = RgConfiguracao->checkedId();
    if (escolha == 0) {
        if (tipoAplicativo().isEmpty()) {
            Mensagens::atencao(QStringLiteral("Informe o documento fiscal de venda (NFC-e, SAT ou MF-e)!"));
            cbTipoAplicativo->setFocus();
            return;
        }
        if (crt() == 0) {
            Mensagens::atencao(QStringLiteral("Informe o regime tributário da empresa (CRT)!"));
            cbRegime->setFocus();
            return;
        }
    }
    Tag = escolha;
    if (Tag != 2) {
        accept();
        return;
    }
    if (!Mensagens::confirmacao(QStringLiteral("Ao restaurar o backup os dados atuais serão perdidos!\rTem "
                                               "certeza que deseja iniciar a recuperação do sistema?")))
        return;
    Mensagens::atencao(QStringLiteral("Se o sistema for utilizado em rede, feche todos os terminais!"));
    const QString arquivo = escolherArquivo(pastaBackup);
    if (arquivo.trimmed().isEmpty()) {
        Mensagens::informacao(QStringLiteral("Arquivo de backup não foi encontrado! O sistema será fechado"));
    } else {
        btnConcluir->setEnabled(false);
        try {
            if (!restaurar)
                throw std::runtime_error("restauração não configurada");
            restaurar(arquivo);
            Mensagens::informacao(QStringLiteral(
                "Recuperação realizada com sucesso!\r\nO sistema será fechado para efetivar as alterações!"));
        } catch (const std::exception& e) {
            GravaLog(QStringLiteral("Erro -99: ") + QString::fromUtf8(e.what()));
            Mensagens::erro(QStringLiteral(
                "Erro ao executar a recuperação dos dados!\r\nEntre em contato com o suporte técnico."));
        }
        btnConcluir->setEnabled(true);
    }
    accept();
}
