// The image file chooser of a device without a camera (a scanned receipt
// instead of a photo).
import QtQuick.Dialogs
import Velmora.Mirror

FileDialog {
  title: "Elegir una imagen"
  fileMode: FileDialog.OpenFile
  nameFilters: ["Imágenes (*.jpg *.jpeg *.png)"]
  onAccepted: Mirror.fileChosen(selectedFile)
  onRejected: Mirror.fileChosen("")
}
