#pragma once

#include "ConfigFiscal.h"
#include "Processa.h"

#include "BancoIni.h"
#include "Conexao.h"

#include <QLocale>
#include <QWidget>

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;

namespace brelvando {

// The uploader's window: settings, switch on/off, manual runs, the log memo and the tray icon. Runs happen
// on a TProcessa worker, at most one at a time; timed runs come `tempo` minutes after the last run ended.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `pastaPrograma` holds Banco.ini, fiscal.ini and the LOG folder; `programa` is the file restarted and
    // started with the desktop session.
    TForm1(const QString& pastaPrograma, const QString& programa, QWidget* parent = nullptr);
    ~TForm1() override;

    // Window texts and state that the tests and the program entry read.
    bool ativo() const { return FRuning; }
    bool ligadoS() const { return ligado == QLatin1String("S"); }
    const QString& cnpj() const { return Cnpj; }
    QString memoTexto() const;
    QTimer* timerExecucao() const { return Timer1; }
    QSystemTrayIcon* bandeja() const { return TrayIcon1; }
    // The folder boxes by fiscal.ini key, the minutes box and the two check boxes.
    QLineEdit* caixaPasta(const char* chave) const;
    QLineEdit* caixaMinutos() const { return editMinutos; }
    QCheckBox* caixaIniciar() const { return chkIniciarWindows; }
    QCheckBox* caixaNotificacao() const { return chk_notificacao; }
    // The document service: its address, access key (shown as a password) and CA bundle file.
    QLineEdit* caixaUrl() const { return edtUrl; }
    QLineEdit* caixaChave() const { return edtChave; }
    QLineEdit* caixaCertificados() const { return edtCertificados; }

    // The program's end and restart (replaced in tests).
    std::function<void()> encerrarPrograma;
    std::function<void()> reiniciarPrograma;

    bool VerificaEmpresa();
    void execute();
    void cxBtn_syncClick();
    void btn_ligarClick();
    void btnDesligarClick();
    void Timer1Timer();
    void ShowFromTrayIcon();
    void ApplicationEvents1Minimize();
    // End of the desktop session (or a stop request): the program ends, after the active run if any.
    void encerrarSessao();

signals:
    void execucaoTerminada();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void montarTela();
    void FormCreate();
    void carregaConfiguracao();
    void salvaConfiguracoes(const QString& liga);
    // A run with the saved settings, or (SINCRONIZAR) with what the window shows now.
    void iniciarRun(bool comJanela = false);
    void OnTerminate();
    void tmrIniciarTimer();
    void mensagens(const QString& mensagem);
    void GravaLog(const QString& AErro);
    void DoHandlerException(const QString& mensagem);
    void linhaMemo(const QString& linha);
    void habilitarSincronizar(bool habilitado);
    // tempo in minutes as Timer1's interval; false (error handled) when tempo is not a whole number.
    bool aplicarTempo();
    void paraBandeja();

    QString m_pasta;
    QString m_programa;
    ConfigFiscal m_config;
    ortaga::BancoIni m_banco;
    ortaga::Conexao Conexao;

    QString Url;
    QString ligado;
    QString tempo;
    bool FRuning = false;
    bool bIniciado = false;
    bool FecharPrograma = false;
    bool m_reiniciarAoTerminar = false;
    bool m_encerrarAoTerminar = false;
    bool m_tempoValido = false;
    bool m_indoParaBandeja = false;
    QString Cnpj;

    QTabWidget* PageControl1 = nullptr;
    QCheckBox* chkIniciarWindows = nullptr;
    QCheckBox* chk_notificacao = nullptr;
    QLineEdit* edtUrl = nullptr;
    QLineEdit* edtChave = nullptr;
    QLineEdit* edtCertificados = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QPushButton* btn_ligar = nullptr;
    QPushButton* btnDesligar = nullptr;
    QLineEdit* editMinutos = nullptr;
    QPushButton* cxBtn_sync = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    std::array<QLineEdit*, 8> m_caixasPasta{};
    QSystemTrayIcon* TrayIcon1 = nullptr;
    QAction* Sair1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* tmrIniciar = nullptr;
};

} // namespace brelvando
