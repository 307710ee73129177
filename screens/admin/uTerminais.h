#pragma once

#include "Terminais.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace ortaga::pos {
class TDMImpressao;
}

// "Terminais": each computer's receipt, kitchen and bar printers, its role, NFC-e series, SAT/MF-e device,
// scale, cash drawer and card payments (TEF). Opens on this computer's row; F10 checks and saves (then the
// program restarts), Ins appends a terminal, F4 deletes, Esc leaves (saving checked edits, or discarding them
// when the user agrees).
class TfrmTerminais : public QDialog {
    Q_OBJECT
public:
    // `impressao` prints the test page (none: the page can't be printed); `dispositivo` answers the SAT/MF-e
    // status query (none: no device layer on this computer).
    TfrmTerminais(std::shared_ptr<ortaga::admin::Terminais> servico, const QString& computador,
                  const QString& pastaPrograma, ortaga::pos::TDMImpressao* impressao,
                  std::shared_ptr<ortaga::admin::DispositivoSat> dispositivo, QWidget* parent = nullptr);
    ~TfrmTerminais() override;

    QListWidget* grdTerminais;
    QTabWidget* pgcTerminais;
    QGroupBox* grpNFCe;
    QPushButton* btnTeste;
    QPushButton* btnConsultar;
    QPushButton* btnDll;
    QPushButton* btnIncluir;
    QPushButton* btnExcluir;
    QPushButton* btnSalvar;
    QPushButton* btnSair;

    // The edit of a column (QLineEdit, QComboBox or QCheckBox).
    QWidget* campo(const char* coluna) const;
    // The row as edited now.
    ortaga::admin::Terminal atual();
    QString terminalAtual() const { return m_atual.nome; }

    // Replaced by tests and by the main window: the file dialog of the device library and the restart after
    // a save.
    std::function<QString(const QString& pasta)> escolherBiblioteca;
    std::function<void()> reiniciarPrograma;

    void ModeloChange(const QString& modelo);
    void btnTesteClick();
    void btnDllClick();
    void btnConsultarClick();
    // F10. True when saved.
    bool Salvar();
    // Ins: appends a terminal for another computer, its name asked in a small window; the row is written
    // by F10 (or on leaving it) after the usual checks.
    bool Incluir();
    void Excluir();
    // Esc: true when the screen may close (pending edits saved when they pass the checks, or dropped).
    bool Sair();
    // Moves to another terminal's row (the edits of this one saved or discarded first). False when it stays.
    bool Localizar(const QString& nome);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Every way out (Esc, the button, the window's close) passes here: pending edits first.
    void done(int resultado) override;

private:
    void montar();
    QWidget* novoCampo(const ortaga::admin::CampoTerminal& c, const QStringList& portas, QWidget*& linha);
    void montarBotoes(QVBoxLayout* raiz);
    void montarPaginaTef();
    void mostrar();
    void recarregarLista();
    bool alterado();
    // Shows a failed check and puts the focus on its edit.
    void mostrarFalha(const ortaga::admin::VerificacaoTerminal& v);
    // Edits pending: saved when they pass the checks, else discarded when the user agrees.
    bool resolverPendencias();

    std::shared_ptr<ortaga::admin::Terminais> m_servico;
    QString m_pasta;
    ortaga::pos::TDMImpressao* m_impressao;
    std::shared_ptr<ortaga::admin::DispositivoSat> m_dispositivo;
    QString m_tipo;
    QString m_uf;
    ortaga::admin::Terminal m_atual;
    QHash<QString, QWidget*> m_campos;
    QCheckBox* m_ehCaixa = nullptr;
    bool m_fechando = false;
};
