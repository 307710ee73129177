/*
 * Backs up the database to a file and restores it from one, in a dialog with a tab for each task.
 * The window settles the paths, asks for confirmation and reports the outcome, while
 * BackupRestauracao does the work. F10 or BitBtn1 goes to BitBtn1Click, which picks the task from
 * the current tab. An empty servidor() means that the files are on this computer; otherwise paths
 * and messages refer to the server's disks. The constructor ends by calling FormShow, which fills
 * the fields.
 */
#include "uBackup.h"

#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTabWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::admin;

TfrmBackup::TfrmBackup(std::shared_ptr<BackupRestauracao> servico, const QString& pastaPrograma,
                       QWidget* parent)
    : QDialog(parent), m_servico(std::move(servico)), m_pasta(pastaPrograma) {
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral(" Backup"));
    // The clock, the file chooser and the way to end the program are held as functions, so the
    // code that opens the window can replace them. The defaults must be set before FormShow at the
    // end of the constructor, which already calls agora.
    agora = [] { return QDateTime::currentDateTime(); };
    escolherArquivo = [this](const QString& pasta) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo de backup"), pasta,
                                            QStringLiteral("Arquivo de Backup (*.FBK *.fbk)"));
    };
    // The windows that open this one end through their context; alone it just leaves the event loop.
    encerrarPrograma = [] {
        // Queued, so the quit is handled only when control is back in an event loop, after
        // executarRestauracao has also called accept().
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    };

    pgcBackup = new QTabWidget(this);
    auto* abaBackup = new QWidget;
    auto* fb = new QFormLayout(abaBackup);
    edtbanco = new QLineEdit;
    edtbanco->setObjectName(QStringLiteral("edtbanco"));
    edtbanco->setReadOnly(true);
    fb->addRow(QStringLiteral("Origem"), edtbanco);
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Edit2 = new QLineEdit;
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    auto* destino = new QHBoxLayout;
    destino->addWidget(ComboBox1);
    destino->addWidget(Edit2, 1);
    fb->addRow(QStringLiteral("Destino"), destino);
    Memo = new QPlainTextEdit;
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    fb->addRow(Memo);
    pgcBackup->addTab(abaBackup, QStringLiteral("Backup"));

    auto* abaRestaurar = new QWidget;
    auto* fr = new QVBoxLayout(abaRestaurar);
    fr->addWidget(new QLabel(QStringLiteral("Arquivo de backup")));
    EdtPathRestore = new QLineEdit;
    EdtPathRestore->setObjectName(QStringLiteral("EdtPathRestore"));
    EdtPathRestore->setReadOnly(true);
    BtnAbrirBackup = new QPushButton(QStringLiteral("..."));
    BtnAbrirBackup->setObjectName(QStringLiteral("BtnAbrirBackup"));
    auto* arquivo = new QHBoxLayout;
    arquivo->addWidget(EdtPathRestore, 1);
    arquivo->addWidget(BtnAbrirBackup);
    fr->addLayout(arquivo);
    auto* atencao = new QLabel(QStringLiteral("Atenção!"));
    atencao->setStyleSheet(QStringLiteral("font-weight: bold; color: red"));
    fr->addWidget(atencao);
    fr->addWidget(new QLabel(QStringLiteral("Ao restaurar o backup, os dados atuais serão perdidos")));
    MemoRestore = new QPlainTextEdit;
    MemoRestore->setObjectName(QStringLiteral("MemoRestore"));
    MemoRestore->setReadOnly(true);
    fr->addWidget(MemoRestore);
    pgcBackup->addTab(abaRestaurar, QStringLiteral("Restaurar"));

    BitBtn1 = new QPushButton(QStringLiteral("F10 | Executar"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"));
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // Buttons in a QDialog are auto-default, and Enter would press one of them. Without that,
    // Enter reaches keyPressEvent, which moves to the next field.
    for (QPushButton* b : {BitBtn1, btnSair, BtnAbrirBackup})
        b->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(btnSair);
    auto* l = new QVBoxLayout(this);
    l->addWidget(pgcBackup);
    l->addLayout(botoes);
    resize(640, 420);

    // activated is emitted for a choice made by the user, not for the clear, addItems and
    // setCurrentIndex calls in FormShow, which sets the path itself.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(BtnAbrirBackup, &QPushButton::clicked, this, &TfrmBackup::BtnAbrirBackupClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmBackup::BitBtn1Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // Has to come last: it writes to widgets from both tabs and uses agora.
    FormShow();
}

QString TfrmBackup::pastaBackup() const {
    return QDir(m_pasta).filePath(QStringLiteral("backup"));
}

// Brings the fields to their starting state: the destination is the volume that holds the program
// folder, the origin is the service's database, and the restore path is either chosen or typed
// depending on where the server is.
void TfrmBackup::FormShow() {
    // mkpath also succeeds when the folder already exists, so this can run on each call.
    QDir().mkpath(pastaBackup());
    ComboBox1->clear();
    ComboBox1->addItems(destinosBackup());
    // The program's own volume stands for drive C:.
    const QString raiz = QStorageInfo(m_pasta).rootPath();
    // Added when the list lacks it, so that the findText below finds an entry. With -1 the box
    // would have no selection, and executarBackup refuses an empty destination.
    if (ComboBox1->findText(raiz) < 0)
        ComboBox1->addItem(raiz);
    ComboBox1->setCurrentIndex(ComboBox1->findText(raiz));
    Edit2->setText(caminhoBackup(raiz, m_pasta, agora()));
    edtbanco->setText(m_servico->banco());
    // The server reads the backup from its own disks: its path is typed, a chooser here would browse this
    // computer's.
    const bool noServidor = !m_servico->servidor().isEmpty();
    EdtPathRestore->setReadOnly(!noServidor);
    BtnAbrirBackup->setVisible(!noServidor);
    EdtPathRestore->setPlaceholderText(
        noServidor ? QStringLiteral("Caminho do arquivo no computador servidor %1").arg(m_servico->servidor())
                   : QString());
}

// Builds the path again for the volume just picked, with the time of that choice. executarBackup
// later uses the text in Edit2 as it stands and does not take the time again.
void TfrmBackup::ComboBox1Change() {
    QDir().mkpath(pastaBackup());
    Edit2->setText(caminhoBackup(ComboBox1->currentText(), m_pasta, agora()));
}

// Joins the volume and the path in Edit2: "/" and "dados/backup/x.fbk" give "/dados/backup/x.fbk".
// QDir::filePath returns a path that is already absolute unchanged, so the volume is not put in
// front twice.
QString TfrmBackup::arquivoDestino() const {
    return QDir(ComboBox1->currentText()).filePath(Edit2->text());
}

void TfrmBackup::BtnAbrirBackupClick() {
    const QString arquivo = escolherArquivo(pastaBackup());
    // A cancelled chooser returns an empty text; the path picked earlier is then kept.
    if (!arquivo.isEmpty())
        EdtPathRestore->setText(arquivo);
}

void TfrmBackup::BitBtn1Click() {
    // Checked before either task, so a service with incomplete configuration starts neither a
    // backup nor a restore.
    if (const QString falta = m_servico->faltaConfiguracao(); !falta.isEmpty()) {
        Mensagens::erro(falta);
        return;
    }
    // Index 1 is the restore tab because the constructor adds it second. Changing the order of the
    // addTab calls without changing this would make F10 run the other task.
    if (pgcBackup->currentIndex() == 1)
        executarRestauracao();
    else
        executarBackup();
}

// Replaces the current database with the chosen backup, then closes the program. Each check comes
// before the call to restaurar, so an empty path or a declined question returns with the database
// untouched.
void TfrmBackup::executarRestauracao() {
    const QString arquivo = EdtPathRestore->text().trimmed();
    const bool noServidor = !m_servico->servidor().isEmpty();
    if (arquivo.isEmpty()) {
        Mensagens::atencao(noServidor ? QStringLiteral("Informe o caminho do arquivo de backup no computador "
                                                       "servidor %1!")
                                            .arg(m_servico->servidor())
                                      : QStringLiteral("Escolha o arquivo de backup a restaurar!"));
        EdtPathRestore->setFocus();
        return;
    }
    // The whole database is replaced: ask first, naming the backup's date and the database, Não by default.
    // A file on the server can't be looked at from here: its date is the one in its name.
    QDateTime momento =
        QDateTime::fromString(QFileInfo(arquivo).completeBaseName(), QStringLiteral("dd MM yyyy HH mm ss"));
    // A name such as "11 05 2026 14 30 00.FBK" is read as 11/05/2026 14:30. A renamed local file
    // falls back to its modification time. On a server there is no such fallback: the date stays
    // invalid and the question below leaves it out.
    if (!momento.isValid() && !noServidor)
        momento = QFileInfo(arquivo).lastModified();
    // Only the file name is shown, not the whole path; for a server, the computer's name is added
    // so the user knows whose disk is meant.
    const QString origem = noServidor
                               ? QFileInfo(arquivo).fileName() + QStringLiteral(", no computador servidor ") +
                                     m_servico->servidor()
                               : QFileInfo(arquivo).fileName();
    const QString pergunta = momento.isValid()
                                 ? QStringLiteral("Restaurar o backup de %1 (%2)?")
                                       .arg(momento.toString(QStringLiteral("dd/MM/yyyy HH:mm")), origem)
                                 : QStringLiteral("Restaurar o backup %1?").arg(origem);
    if (!Mensagens::confirmacaoNaoPadrao(pergunta +
                                         QStringLiteral("\r\nO banco de dados %1 será substituído e os "
                                                        "dados atuais serão perdidos!")
                                             .arg(m_servico->banco())))
        return;
    Mensagens::informacao(QStringLiteral("Se o sistema for utilizado em rede, feche todos os terminais!"));
    BitBtn1->setEnabled(false);
    try {
        m_servico->restaurar(arquivo);
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("Erro -8: ") + e.mensagem());
        // Enabled before the message opens, so the window is ready for another try when it is
        // closed. The path stays in its field, and the program is not ended after a failure.
        BitBtn1->setEnabled(true);
        Mensagens::simples(QStringLiteral("Erro ao restaurar o backup\r\n") + e.mensagem());
        return;
    }
    MemoRestore->appendPlainText(QStringLiteral("Restauração do backup efetuada com sucesso!"));
    BitBtn1->setEnabled(true);
    Mensagens::informacao(QStringLiteral(
        "Restauração efetuada com sucesso!\r\nSistema será fechado para efetivar as alterações!"));
    // Called before accept(), so a replacement for encerrarPrograma has to return for the dialog
    // to close with an accepted result. The default one only queues the quit and returns.
    encerrarPrograma();
    accept();
}

// Runs the backup to the path shown in Edit2 and copies the service's output to Memo. The log is
// cleared first, so it holds the lines of this run only.
void TfrmBackup::executarBackup() {
    Memo->clear();
    // The origin and the path are read-only, so a blank one comes from the service or the computed
    // destination, not from the user erasing it.
    if (edtbanco->text().trimmed().isEmpty() || ComboBox1->currentText().isEmpty() ||
        Edit2->text().trimmed().isEmpty()) {
        // Nothing ran: no success to report.
        Mensagens::atencao(QStringLiteral("Backup não realizado: informe a origem e o destino do backup!"));
        return;
    }
    BitBtn1->setEnabled(false);
    // Declared outside the try because the closing message needs the path that the service
    // returns.
    QString onde;
    try {
        // The service calls this for each line of output while the window's event loop is held up,
        // so the events are processed here to show the line at once. User input is left out, so
        // Esc cannot close the window during the backup and a second F10 cannot start another.
        onde = m_servico->backup(arquivoDestino(), [this](const QString& linha) {
            Memo->appendPlainText(linha);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("Erro -9: ") + e.mensagem());
        BitBtn1->setEnabled(true);
        Mensagens::erro(QStringLiteral("Erro ao efetuar o backup.\r\n") + e.mensagem() +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico!"));
        return;
    }
    Memo->appendPlainText(QStringLiteral("Backup realizado com sucesso!"));
    BitBtn1->setEnabled(true);
    // The server wrote the file on its own disk: say which computer holds it.
    Mensagens::informacao(m_servico->servidor().isEmpty()
                              ? QStringLiteral("Backup realizado com sucesso!")
                              : QStringLiteral("Backup realizado com sucesso!\r\nArquivo: ") + onde);
}

// Handles the keys that the focused widget did not take. Esc does the same as btnSair and F10 the
// same as BitBtn1. Enter moves the focus on and does not reach QDialog, which would look for a
// default button to press.
void TfrmBackup::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_F10:
        BitBtn1Click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}
