#pragma once

#include "Contexto.h"
#include <QDate>
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

// User action history: the recorded actions (LOG_MASTER) of a period, filtered by user and screen, with the
// free-text detail (LOG_DETALHE) of the current action. Read only.
class TfrmHistorico_usuario : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHistorico_usuario(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QGroupBox* gbFiltro;
    QLineEdit* MaskInicio; // dd/mm/yyyy
    QLineEdit* MaskFim;
    QComboBox* cbUsuario; // LOGIN, keyed by CODIGO (0: "<Todos>")
    QComboBox* cbTela;    // editable; first entry empty
    QPushButton* btnFiltrar;
    QPushButton* btnLimpar;
    QTabWidget* PageControl1;
    // Columns: Data, Hora, Usuário, Tela, Operação, Registro, Descrição; CODIGO in column 0's UserRole.
    QTableWidget* DBGrid1;
    QPlainTextEdit* DBMemo1; // HISTORICO of the current action's detail
    QWidget* pnlBotoes;      // hidden in the design
    QPushButton* btnAtualizar;
    QPushButton* btnSair;

    void FormShow();
    void FormActivate();
    void btnFiltrarClick();
    void btnLimparClick();
    void btnAtualizarClick();
    void btnSairClick();
    void dsLogMasterDataChange();

    // LOG_MASTER.CODIGO of the current grid row (0 when none).
    int codigoAtual() const;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    ortaga::Contexto& m_contexto;
    void abreLogMaster(const QDate& data1, const QDate& data2);
    void selecionaTodos();
    int m_detalheDe = -1; // master row whose detail is shown
};
