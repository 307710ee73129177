#pragma once

#include "Contexto.h"
#include "GeraSped.h"
#include "ServicoArquivosFiscais.h"

#include <QDate>
#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// What the two EFD screens share: company, accountant, the month, the output file, original or substitute,
// "Sem Movimento", the progress of a run and the keys (F2 generates, Esc leaves, Enter moves on). The
// generation itself is the tax files' service (GeraSped.h).
class TFrmSpedBase : public QDialog {
    Q_OBJECT
public:
    QComboBox* cbEmpresa;
    QComboBox* cbContador;
    QDateEdit* dtIni;
    QDateEdit* dtFim;
    QLineEdit* edArq;
    QComboBox* CbTipo;
    QCheckBox* ckSemMovimento;
    QProgressBar* pbProgresso;
    QLabel* lbEtapa;
    QPushButton* btnExecute;
    QPushButton* btnSair;

    // The day taken as today and the folder of the files (tests replace them).
    std::function<QDate()> hoje;
    QString pasta;

    // Leaving a date makes the period that date's whole month.
    void dtIniExit();
    void dtFimExit();
    // File name shown in "Arquivo" for the company and month.
    void NomeCaminho();
    void btnSairClick();

protected:
    TFrmSpedBase(ortaga::Contexto& contexto, const QString& titulo, const QString& tipoArquivo,
                 QWidget* parent);
    // Adds the screen's own rows after the common ones.
    void adicionaLinha(const QString& rotulo, QWidget* campo);
    void terminaLayout();
    ortaga::taxfiles::ParametrosSped parametros() const;
    // Runs `gera` with the progress bar showing each step; returns the file, empty after an error (shown).
    QString executa(const std::function<QString(const ortaga::taxfiles::ProgressoSped&)>& gera,
                    const QString& sucesso);
    void keyPressEvent(QKeyEvent* e) override;
    virtual void btnExecuteClicked() = 0;

    ortaga::Contexto& m_contexto;

private:
    QString m_tipoArquivo;
    QString m_cnpj;
    class QFormLayout* m_form;
};
