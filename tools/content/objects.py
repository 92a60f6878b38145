"""Small builders for scene-file objects, so the level tables read as what stands where."""

BOX_MESH = "levels/shapes/box.obj"


def material(name):
    return {"asset": f"levels/materials/{name}.material"}


def ref(object_id, component=None):
    value = {"ref": object_id}
    if component:
        value["component"] = component
    return value


def binding(target_id, component, operation, argument=None):
    value = {"target": ref(target_id, component), "operation": operation}
    if argument is not None:
        value["argument"] = argument
    return value


def comp(type_name, **fields):
    value = {"type": type_name}
    if fields:
        value["fields"] = fields
    return value


def obj(object_id, name=None, parent=None, position=None, rotation=None, scale=None, components=None,
        tag=None, layer=None, active=None, template=None):
    value = {"id": object_id}
    if name and name != object_id:
        value["name"] = name
    if template:
        value["template"] = template
    if tag:
        value["tag"] = tag
    if layer is not None:
        value["layer"] = layer
    if active is False:
        value["active"] = False
    transform = {}
    if position is not None and list(position) != [0, 0, 0]:
        transform["position"] = [round(v, 3) for v in position]
    if rotation is not None and list(rotation) != [0, 0, 0]:
        transform["rotation"] = list(rotation)
    if scale is not None:
        transform["scale"] = [round(v, 3) for v in scale]
    if transform:
        value["transform"] = transform
    if parent:
        value["parent"] = parent
    if components:
        value["components"] = components
    return value


def block(object_id, parent, center, size, mat, name=None, rotation=None, collider=True, trigger=False,
          tag=None, extra=None):
    """A box of `size` standing at `center` (its middle), drawn in `mat`, solid unless told otherwise."""
    components = [comp("MeshRenderer", mesh={"asset": BOX_MESH}, materials=[material(mat)])]
    if collider:
        fields = {"isTrigger": True} if trigger else {}
        components.append(comp("BoxCollider", **fields))
    components += extra or []
    return obj(object_id, name=name, parent=parent, position=center, rotation=rotation, scale=size,
               components=components, tag=tag)


def trigger_volume(object_id, parent, center, size, components, name=None, tag=None, mat=None):
    """A trigger box carrying mission components; with `mat` it is also drawn, faintly, as a child."""
    parts = [comp("BoxCollider", isTrigger=True, size=list(size))] + components
    out = [obj(object_id, name=name, parent=parent, position=center, components=parts, tag=tag)]
    if mat:
        out.append(block(f"{object_id}Look", object_id, [0, 0, 0], list(size), mat, name="Look", collider=False))
    return out
