#pragma once

#include "uPDVComando.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>

#include <functional>

class QBoxLayout;
class QColor;
class QStatusBar;
class QTimer;
class TfrmDefault;

// The sale screen's bottom: the command labels with their keys (four columns of six rows, hidden ones
// skipped), the register's state in large letters, the messages line, the "F1  MENU FISCAL" labels and the
// status bar's seven panels with the clock. A label runs the command set for its name; one without a command
// is logged and does nothing.
class TPainelPDV : public QObject {
    Q_OBJECT
public:
    // `menuFiscal`: a click on a fiscal menu label; `estadoClicado`: a click on the register's state.
    TPainelPDV(TfrmDefault* janela, std::function<void()> menuFiscal, std::function<void()> estadoClicado);

    // Place of the n-th shown label (from 0): four columns of six rows.
    static QPoint posicaoBotao(int n);

    // The label of command `nome` (null when there is none) and every label in layout order.
    TLabelComando* botao(const QString& nome) const { return m_porNome.value(nome); }
    const QList<TLabelComando*>& botoes() const { return m_botoes; }
    TLabelComando* estado() const { return m_estado; }
    QLabel* mensagens() const { return m_mensagens; }
    const QList<TLabelComando*>& menuFiscal() const { return m_menuFiscal; }
    QStatusBar* barra() const { return m_barra; }
    const QList<QLabel*>& paineis() const { return m_paineis; }
    // The labels, the state and the messages side by side, for the window's layout.
    QBoxLayout* rodape() const { return m_rodape; }

    void definirComando(const QString& nome, std::function<void()> acao);
    // A hidden label does nothing; a disabled one (a pre-sale terminal's) does nothing either.
    void acionar(TLabelComando* botao);
    // The shown labels placed in their columns (texts change with the register's state).
    void alinhar();
    void mostrarEstado(const QString& texto, const QColor& cor);

private:
    TLabelComando* comando(const QString& nome, const QString& texto, int tecla,
                           Qt::KeyboardModifiers mod = {});
    void montarComandos();
    void montarRodape(std::function<void()> menuFiscal, std::function<void()> estadoClicado);

    TfrmDefault* m_janela;
    QWidget* m_pnBotoes = nullptr;
    QList<TLabelComando*> m_botoes;
    QHash<QString, TLabelComando*> m_porNome;
    QHash<QString, std::function<void()>> m_comandos;
    TLabelComando* m_estado = nullptr;
    QLabel* m_mensagens = nullptr;
    QList<TLabelComando*> m_menuFiscal;
    QStatusBar* m_barra = nullptr;
    QList<QLabel*> m_paineis;
    QTimer* m_relogio = nullptr;
    QBoxLayout* m_rodape = nullptr;
};
