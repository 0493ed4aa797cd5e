// The scale and z rotation of a node's item about its pivot (the item's sx,
// sy, rz, pivotX and pivotY), made only for the items of nodes that are ever
// scaled or turned: the scale applies first, as a Scale then a Rotation
// would.
import QtQuick

Matrix4x4 {
  property var target: null
  matrix: {
    const t = target;
    const m = Qt.matrix4x4();
    if (!t) return m;
    const ox = t.pivotX * t.width;
    const oy = t.pivotY * t.height;
    m.translate(Qt.vector3d(ox, oy, 0));
    m.rotate(t.rz, Qt.vector3d(0, 0, 1));
    m.scale(t.sx, t.sy, 1);
    m.translate(Qt.vector3d(-ox, -oy, 0));
    return m;
  }
}
