#include "uConfInicial.h"

#include "GravaLog.h"
#include "Mensagens.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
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

void TFrmConfInicial::btnConcluirClick() {
    Tag = RgConfiguracao->checkedId();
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
