#include "uConfigDatabase.h"

#include "BancoIni.h"
#include "Mensagens.h"
#include "Programa.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using ortaga::BancoIni;
using ortaga::Mensagens;

namespace {

QString u8(const char* texto) {
    return QString::fromUtf8(texto);
}

} // namespace

TFrmConfigDatabase::TFrmConfigDatabase(QWidget* parent, const QString& pastaPrograma)
    : QDialog(parent), m_pasta(pastaPrograma.isEmpty() ? ortaga::pastaPrograma() : pastaPrograma) {
    setWindowTitle(u8("Configurações Banco de Dados"));
    setModal(true);

    rbArquivo = new QRadioButton(u8("Banco de dados neste computador"), this);
    rbServidor = new QRadioButton(u8("Banco de dados em um servidor da rede"), this);
    m_lblServer = new QLabel(u8("Servidor do banco de dados"), this);
    EdtServer = new QLineEdit(this);
    auto* lblPath = new QLabel(u8("Pasta do banco de dados"), this);
    EdtPath = new QLineEdit(this);
    // The box takes the database file; a folder gets the default file name inside it.
    EdtPath->setPlaceholderText(u8("Arquivo do banco de dados, por exemplo C:\\Ortaga\\dados\\dados.fdb"));
    EdtPath->setToolTip(u8("Caminho completo do arquivo do banco de dados (.fdb); informando só a pasta, o "
                           "arquivo dados.fdb dentro dela. Num servidor, o caminho como o servidor o vê."));
    EdtServer->setToolTip(u8("Nome ou endereço do servidor; outra porta que não a 3050 vai após uma barra, "
                             "por exemplo 192.168.0.10/3051"));
    SpeedButton1 = new QPushButton(u8("Abrir porta no Windows Firewall"), this);
    btnGravar = new QPushButton(u8("F5 | Salvar"), this);
    btnCancelar = new QPushButton(u8("Esc | Sair"), this);
    for (QPushButton* b : {SpeedButton1, btnGravar, btnCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // The firewall rule is a Windows step ("netsh advfirewall ... Firebird 3050"); this build runs where it
    // does not exist, so the button is not offered.
    SpeedButton1->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rbArquivo);
    layout->addWidget(rbServidor);
    layout->addWidget(m_lblServer);
    layout->addWidget(EdtServer);
    layout->addWidget(lblPath);
    layout->addWidget(EdtPath);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(SpeedButton1);
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    EdtPath->setMinimumWidth(420);

    connect(rbArquivo, &QRadioButton::toggled, this, [this] { atualizarModo(); });
    connect(btnGravar, &QPushButton::clicked, this, &TFrmConfigDatabase::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmConfigDatabase::btnCancelarClick);

    FormCreate();
}

QString TFrmConfigDatabase::caminhoPadrao(const QString& pastaPrograma) {
    return QDir::cleanPath(QDir(pastaPrograma).absoluteFilePath(QStringLiteral("dados/dados.fdb")));
}

QString TFrmConfigDatabase::arquivoIni() const {
    return QDir(m_pasta).filePath(QString::fromLatin1(BancoIni::NomeArquivo));
}

void TFrmConfigDatabase::FormCreate() {
    const BancoIni ini = BancoIni::ler(m_pasta);
    const bool servidor = !ini.ip.trimmed().isEmpty();
    EdtServer->setText(
        servidor ? ini.ip + (ini.porta > 0 ? QLatin1Char('/') + QString::number(ini.porta) : QString())
                 : QString::fromLatin1(ServidorPadrao));
    EdtPath->setText(ini.path.isEmpty() ? caminhoPadrao(m_pasta) : ini.path);
    (servidor ? rbServidor : rbArquivo)->setChecked(true);
    atualizarModo();
}

void TFrmConfigDatabase::atualizarModo() {
    const bool servidor = rbServidor->isChecked();
    EdtServer->setEnabled(servidor);
    m_lblServer->setEnabled(servidor);
}

void TFrmConfigDatabase::btnGravarClick() {
    if (EdtPath->text().trimmed().isEmpty())
        EdtPath->setText(caminhoPadrao(m_pasta));
    const bool servidor = rbServidor->isChecked();
    // "Pasta do banco de dados": a folder named (one of this computer, or a path ending in a separator) holds
    // the database under its default file name.
    const QString path = EdtPath->text();
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        EdtPath->setText(path + QStringLiteral("dados.fdb"));
    else if (!servidor && QFileInfo(path.trimmed()).isDir())
        EdtPath->setText(QDir(path.trimmed()).filePath(QStringLiteral("dados.fdb")));
    if (servidor && EdtServer->text().trimmed().isEmpty())
        EdtServer->setText(QString::fromLatin1(ServidorPadrao));

    const QString arquivo = arquivoIni();
    // Values as they stand in the boxes (not trimmed); the rest of the file is kept line by line.
    if (!BancoIni::gravarLocal(m_pasta, servidor ? EdtServer->text() : QString(), EdtPath->text())) {
        Mensagens::erro(u8("Não foi possível gravar o arquivo %1.\r\nVerifique se o usuário tem permissão "
                           "de escrita nesta pasta.")
                            .arg(QDir::toNativeSeparators(arquivo)));
        return;
    }
    m_gravado = true;
    Mensagens::informacao(u8("Reinicie o sistema para que as alterações entrem em vigor"));
    accept();
}

void TFrmConfigDatabase::btnCancelarClick() {
    reject();
}

void TFrmConfigDatabase::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        btnGravarClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

namespace ortaga::admin {

void abrirConfiguracaoBanco(QWidget* parent) {
    TFrmConfigDatabase janela(parent);
    // Each way here is the user asking for the network's server (the first run's network choice, the
    // question after a failed connection).
    janela.rbServidor->setChecked(true);
    janela.exec();
}

} // namespace ortaga::admin
