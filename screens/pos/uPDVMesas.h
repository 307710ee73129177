#pragma once

#include "Contexto.h"
#include "SessaoVenda.h"

#include <QObject>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QWidget;
class TfrmDefault;
class TLabelComando;

// What the tables page uses of the sale screen it sits on: the window (its keys, the parent of its dialogs),
// the sale session, the screen's item fields and their panel, and the screen's commands.
struct TelaMesasPDV {
    TfrmDefault* janela = nullptr;
    ortaga::pos::SessaoVenda* venda = nullptr;
    ortaga::pos::ServicoVenda* servicos = nullptr;
    QWidget* painelEntrada = nullptr;
    QLineEdit* produto = nullptr;
    QLineEdit* qtd = nullptr;
    QLineEdit* preco = nullptr;
    std::function<bool()> abaAtiva;      // the tables' tab is shown
    std::function<void(int)> abrirVenda; // the screen shows this sale
    std::function<void()> focoProduto;   // back to the product field
    std::function<ortaga::pos::ContextoVenda()> contexto;
    std::function<int()> cursorItem;                     // the current line of the sale
    std::function<std::optional<QString>()> pedirNumero; // Ctrl+N's table number; nothing when cancelled
};

// The sale screen's tables tab: the tiles of the tables (the arrows select, Enter or a double click
// occupies), the selected table's name and state with its rename bar (Alt+F1), and the items of its sale.
// Ctrl+N opens a table by number, Ctrl+M reads the tables again, Ctrl+B moves a table's sale to another.
// Data comes from pos::Mesas.
class TPaginaMesas : public QObject {
    Q_OBJECT
public:
    TPaginaMesas(TelaMesasPDV tela, ortaga::Contexto& contexto, QWidget* aba);

    QListWidget* DBCtrlGrid1 = nullptr;
    QLabel* DBText3 = nullptr;
    QLabel* DBText4 = nullptr;
    TLabelComando* Label11 = nullptr;
    QWidget* Panel26 = nullptr;
    QLineEdit* DBEdit1 = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QWidget* PanelRestaurante = nullptr;
    QTableWidget* DBGridR = nullptr;
    QLabel* lblGeral = nullptr;
    QList<ortaga::pos::Mesa> qryMesas; // every table, by number

    // The selected table (0 when none) and its row.
    int mesaAtual() const;
    const ortaga::pos::Mesa* mesaSelecionada() const;
    void Retaurante_abre_mesa();
    void Restaurante_Status_Mesa();
    void ImgOcupadoClick(int linha);
    void imgLivreDblClick(int linha);
    void btnAbrirMesaClick();
    void btnAtualizaMesaClick();
    void btnTransferirMesaClick();
    void AlterarNomeMesa();
    void btnGravarNomeClick();
    void btnCancelarNomeClick();
    // The table's sale `venda` was closed, or cancelled: the table is free again.
    void mesaFechada(int venda);
    void mesaCancelada(int venda);
    // The lines and total of the session's sale.
    void mostrarItens();

private:
    void montarEntrada();
    void montarNome();
    void montarItens();
    void dispor();
    void ligar();
    void mostrarNomeMesa(bool editando);
    ortaga::pos::Mesas& mesas() const;

    TelaMesasPDV m_tela;
    ortaga::Contexto& m_contexto;
    QWidget* m_aba;
};
